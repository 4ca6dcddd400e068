// The page's content security policy in headless Chromium and Firefox, with
// the page opened from file:// and from a local host: the page runs its case with no
// violation, and a case's text that is also script does not run, neither in a
// script element added to the document nor as an event handler in markup.
"use strict";

const { describe, test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const path = require("node:path");
const { engines, launch, settled, pageFolder, escaped } = require("./browser-session");
const { runNative } = require("./native-run");
const { serve } = require("./static-server");

const link = (bytes) => "#dados=" + escaped(bytes);
const onScreen = (bytes) => Buffer.from(bytes).toString("latin1").replace(/\r\n/g, "\n");

// The example's four values, then a line the program never reads: as script,
// the whole text sets a flag, and so does the markup after the comment mark.
const hostile = Buffer.from("52\n10.0\n0.5\n200\n" +
  'window.ranFromCase = true; // <img src="missing.png" onerror="window.ranFromCase = true">\n', "latin1");

let host;
before(async () => { host = await serve(pageFolder); });
after(async () => { await host?.stop(); });

const addresses = [
  { name: "file://", address: () => `file://${path.join(pageFolder, "index.html")}` },
  { name: "a local host", address: () => `${host.origin}/index.html` },
];

for (const engine of engines) {
  describe(engine, () => {
    let browser;
    before(async () => { browser = await launch(engine); });
    after(async () => { await browser?.close(); });

    for (const { name, address } of addresses) {
      test(`from ${name}, the page runs under its policy and a case's text never runs`, async () => {
        const page = await browser.open("", false, "about:blank");
        await page.evaluateOnNewDocument(() => {
          window.violations = [];
          document.addEventListener("securitypolicyviolation", (event) => window.violations.push(event.effectiveDirective));
        });
        await page.goto(`${address()}${link(hostile)}`);
        await settled(page, 0);

        assert.deepEqual(await page.evaluate(() => window.violations), []);
        assert.deepEqual(page.problems, []);
        const native = runNative(hostile);
        assert.equal(await page.evaluate(() => document.getElementById("saida").textContent),
                     onScreen(native.files["saida.txt"]));
        const text = await page.evaluate(() => document.getElementById("dados-text").value);
        assert.equal(text, hostile.toString("latin1"));

        await page.evaluate((source) => new Promise((resolve) => {
          const script = document.createElement("script");
          script.textContent = source;
          document.body.append(script);
          const holder = document.createElement("div");
          holder.innerHTML = source;
          holder.querySelector("img").addEventListener("error", () => setTimeout(resolve, 100));
          document.body.append(holder);
        }), text);
        assert.equal(await page.evaluate(() => window.ranFromCase), undefined);
        assert.deepEqual((await page.evaluate(() => window.violations)).sort(), ["script-src-attr", "script-src-elem"]);
        // Firefox reports each blocked script as a page error too.
        assert.deepEqual(page.problems.filter((problem) => !problem.startsWith("Content-Security-Policy: ")), []);
        await page.close();
      });
    }
  });
}
