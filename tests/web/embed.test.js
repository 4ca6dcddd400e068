// The #embed view in headless Chromium and Firefox: the four controls and the
// results (the three plots and the report) only, none of the comparison and
// study tools, for the example or a linked case, also inside an iframe of a
// course page on another host; and the whole page's footer with the version.
"use strict";

const { describe, test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { engines, launch, root, pageFolder, escaped } = require("./browser-session");
const { runNative } = require("./native-run");
const { serve } = require("./static-server");

const example = fs.readFileSync(path.join(root, "examples/exemplo/dados.txt"));
const coarse = fs.readFileSync(path.join(root, "examples/malha-grossa/dados.txt"));
const onScreen = (bytes) => Buffer.from(bytes).toString("latin1").replace(/\r\n/g, "\n");
const version = /project\(burgers VERSION (\S+)/.exec(fs.readFileSync(path.join(root, "CMakeLists.txt"), "utf8"))[1];

// Which parts of the page are drawn, and what the report says.
function parts(frame) {
  return frame.evaluate(() => {
    const drawn = (selector) => [...document.querySelectorAll(selector)].map((element) => element.getClientRects().length > 0);
    return {
      embed: document.documentElement.classList.contains("embed"),
      header: drawn("header"), intro: drawn(".intro"), editor: drawn("#editor"), footer: drawn("footer"),
      fields: drawn("#fields input"), run: drawn("#run"), plots: drawn(".plots svg"), report: drawn("#saida"),
      tools: drawn("#fixar, #preset-esquemas, #preset-malhas, #estudo, .switch, .exports, .downloads").some(Boolean),
      footerText: document.querySelector("footer").textContent,
      saida: document.getElementById("saida").textContent,
      hash: location.hash,
    };
  });
}

const embedded = { embed: true, header: [false], intro: [false], editor: [false], footer: [false],
                   fields: Array(8).fill(true), run: [true], plots: [true, true, true], report: [true],
                   tools: false };

const cases = [
  { name: "#embed opens the example", hash: "#embed", dados: example },
  { name: "#embed&dados= opens the linked case", hash: `#embed&dados=${escaped(coarse)}`, dados: coarse },
];

for (const engine of engines) {
  describe(engine, () => {
    let browser;
    before(async () => { browser = await launch(engine); });
    after(async () => { await browser?.close(); });

    for (const { name, hash, dados } of cases) {
      test(`${name} with the controls and the results only`, async () => {
        const page = await browser.open(hash);
        const shown = await parts(page);
        for (const [part, drawn] of Object.entries(embedded)) assert.deepEqual(shown[part], drawn, part);
        assert.equal(shown.saida, onScreen(runNative(dados).files["saida.txt"]));
        assert.match(shown.hash, /^#dados=/, "the address holds the case alone");
        assert.deepEqual(page.problems, []);
        await page.close();
      });
    }

    test("a course page on another host embeds the view in an iframe", async () => {
      const course = fs.mkdtempSync(path.join(os.tmpdir(), "burgers-course-"));
      const pageHost = await serve(pageFolder);
      const courseHost = await serve(course);
      try {
        fs.writeFileSync(path.join(course, "index.html"),
          `<!DOCTYPE html><title>Aula 3</title>\n<iframe src="${pageHost.origin}/index.html#embed" ` +
          'width="100%" height="720" title="burgers"></iframe>\n');
        const page = await browser.open("", false, `${courseHost.origin}/index.html`);
        const frame = await (await page.waitForSelector("iframe")).contentFrame();
        await frame.waitForFunction(() => document.body.dataset.state === "idle" && Number(document.body.dataset.runs) > 0,
                                    { timeout: 60000 });
        const shown = await parts(frame);
        for (const [part, drawn] of Object.entries(embedded)) assert.deepEqual(shown[part], drawn, part);
        assert.equal(shown.saida, onScreen(runNative(example).files["saida.txt"]));
        assert.deepEqual(page.problems, []);
        await page.close();
      } finally {
        await pageHost.stop();
        await courseHost.stop();
        fs.rmSync(course, { recursive: true, force: true });
      }
    });

    test("the whole page shows its version and licence in the footer", async () => {
      const page = await browser.open();
      const shown = await parts(page);
      assert.equal(shown.embed, false);
      assert.deepEqual([shown.header, shown.editor, shown.footer], [[true], [true], [true]]);
      assert.equal(shown.footerText, `burgers ${version} · MIT`);
      const licence = await page.evaluate(() => document.querySelector("footer a").href);
      assert.equal(licence, `file://${path.join(pageFolder, "LICENSE.txt")}`);
      assert.ok(fs.readFileSync(path.join(pageFolder, "LICENSE.txt"), "utf8").startsWith("MIT License"));
      await page.close();
    });
  });
}
