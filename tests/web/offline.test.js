// The page served over http(s) by a static host, in headless Chromium: it
// names its manifest and installs its service worker, which then controls it,
// and with the host gone it still opens and runs the example as the console
// program does. From file:// it asks for neither.
"use strict";

const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const { launch, settled, runsShown, root, pageFolder } = require("./browser-session");
const { runNative } = require("./native-run");
const { serve } = require("./static-server");

const example = fs.readFileSync(path.join(root, "examples/exemplo/dados.txt"));
const onScreen = (bytes) => Buffer.from(bytes).toString("latin1").replace(/\r\n/g, "\n");

let chromium;
before(async () => { chromium = await launch(); });
after(async () => { await chromium?.close(); });

const controlled = (page) => page.evaluate(() => navigator.serviceWorker.controller !== null);

test("served over http, the page installs, is controlled by its worker and runs offline", async () => {
  const host = await serve(pageFolder);
  let hostUp = true;
  try {
    const page = await chromium.open("", true, `${host.origin}/`);
    await page.waitForFunction(() => navigator.serviceWorker.ready.then(() => true), { timeout: 20000 });

    // What Chromium needs to offer the page for installing.
    const devtools = await page.createCDPSession();
    const manifest = await devtools.send("Page.getAppManifest");
    assert.equal(manifest.url, `${host.origin}/manifest.webmanifest`);
    assert.deepEqual(manifest.errors, []);
    const parsed = JSON.parse(manifest.data);
    assert.equal(parsed.display, "standalone");
    for (const icon of parsed.icons) {
      const bytes = fs.readFileSync(path.join(pageFolder, icon.src));
      const [width, height] = icon.sizes.split("x").map(Number);
      assert.deepEqual([bytes.readUInt32BE(16), bytes.readUInt32BE(20)], [width, height], icon.src);
    }
    const { installabilityErrors } = await devtools.send("Page.getInstallabilityErrors");
    assert.deepEqual(installabilityErrors, []);

    await page.reload();
    await settled(page, 0);
    assert.equal(await controlled(page), true, "not controlled by its service worker after a reload");

    // The network off: the host stopped, and the tab offline too.
    await host.stop();
    hostUp = false;
    await page.setOfflineMode(true);
    await page.reload();
    await settled(page, 0);
    assert.equal(await controlled(page), true);
    const native = runNative(example);
    const saida = await page.evaluate(() => document.getElementById("saida").textContent);
    assert.equal(saida, onScreen(native.files["saida.txt"]));
    // And a run started by hand, in a worker made offline.
    const runs = await runsShown(page);
    await page.click("#run");
    await settled(page, runs);
    assert.deepEqual(page.problems, []);
    await page.close();
  } finally {
    if (hostUp) await host.stop();
  }
});

test("opened from file://, the page asks for no manifest and no service worker", async () => {
  const page = await chromium.open();
  assert.equal(await page.evaluate(() => document.querySelector('link[rel="manifest"]')), null);
  assert.deepEqual(page.requests.filter((url) => /(sw|page-files)\.js$|\.webmanifest$|\.png$/.test(url)), []);
  assert.deepEqual(page.problems, []);
  await page.close();
});
