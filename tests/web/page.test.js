// The page in headless Chromium and Firefox against the console program: the
// same dados.txt must give the same files, frames and plots, whether the
// case comes from a link, the text or the fields.
"use strict";

const { describe, test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const { engines, launch, settled, runsShown, root, latin1, escaped } = require("./browser-session");
const { runNative } = require("./native-run");
const { serve } = require("./static-server");

const example = fs.readFileSync(path.join(root, "examples/exemplo/dados.txt"));
const coarse = fs.readFileSync(path.join(root, "examples/malha-grossa/dados.txt"));
const crlf = (bytes) => Buffer.from(bytes.toString("latin1").replace(/\n/g, "\r\n"), "latin1");
// What the page shows of a file or a frame: its text with LF line ends.
const onScreen = (bytes) => Buffer.from(bytes).toString("latin1").replace(/\r\n/g, "\n");
// Every byte escaped, so the page's own escaping plays no part.
const link = (bytes) => "#dados=" + escaped(bytes);
const fromLink = (hash) => latin1(unescape(hash.replace(/^#dados=/, "")));
const resultFiles = ["saida.txt", "u.dat", "ucentral.dat"];
const buttons = { "saida.txt": "#download-saida", "u.dat": "#download-u", "ucentral.dat": "#download-ucentral" };

let browser;

// What the page shows after a run, read from the DOM.
function shown(page) {
  return page.evaluate(() => ({
    text: document.getElementById("dados-text").value,
    hash: location.hash,
    erro: document.getElementById("erro").textContent,
    erroHidden: document.getElementById("erro-box").hidden,
    saida: document.getElementById("saida").textContent,
    profilePoints: document.querySelectorAll("#profile-plot .numerical-points [data-volume]").length,
    exactCurve: document.querySelectorAll("#profile-plot path.exact-curve").length,
    historyPoints: document.querySelectorAll("#history-plot .history-points circle").length,
    historyLine: document.querySelectorAll("#history-plot path.history-line").length,
    enabled: [...document.querySelectorAll("[data-file]")].filter((b) => !b.disabled).map((b) => b.dataset.file),
    peclet: document.getElementById("peclet").value,
    pecletAbove: document.getElementById("peclet").classList.contains("above"),
    fields: Object.fromEntries(["N", "Re", "beta", "itmax"].map((n) => [n, document.getElementById(`field-${n}`).value])),
    unread: ["N", "Re", "beta", "itmax"].filter((n) => document.getElementById(`field-${n}`).getAttribute("aria-invalid") === "true"),
  }));
}

// Replaces what a field or the editor holds, as a user typing over it.
async function typeOver(page, selector, text) {
  await page.focus(selector);
  await page.keyboard.down("Control");
  await page.keyboard.press("A");
  await page.keyboard.up("Control");
  await page.keyboard.type(text);
}

// The page's results for `dados` must be the console program's.
async function assertSameAsConsole(page, dados) {
  const native = runNative(dados);
  const view = await shown(page);
  assert.deepEqual(fromLink(view.hash), Buffer.from(dados), "the link holds the case's bytes");
  assert.equal(view.erro, onScreen(native.standardError));
  assert.equal(view.erroHidden, native.standardError.length === 0);
  assert.equal(view.saida, native.files["saida.txt"] ? onScreen(native.files["saida.txt"]) : "");
  const expectedFiles = resultFiles.filter((name) => native.files[name]);
  assert.deepEqual(view.enabled, expectedFiles);
  for (const name of expectedFiles) {
    const file = await browser.download(page, buttons[name]);
    assert.equal(file.name, name);
    assert.ok(file.bytes.equals(native.files[name]), `${name} differs from the console program's`);
  }
  const lines = (name) => onScreen(native.files[name] ?? Buffer.alloc(0)).split("\n").filter((l) => l !== "");
  assert.equal(view.profilePoints, lines("u.dat").length);
  assert.equal(view.exactCurve, native.files["u.dat"] ? 1 : 0);
  const changes = lines("ucentral.dat").filter((l) => !/^\s*\d+\s+0\.0+E\+00$/.test(l));
  assert.equal(view.historyPoints, changes.length);
  assert.equal(view.historyLine, changes.length > 0 ? 1 : 0);
  return view;
}

const linkCases = [
  { name: "the example with CR LF line ends", dados: crlf(example), peclet: "0.2", pecletAbove: false },
  { name: "a grid too coarse for Re = 100", dados: coarse, peclet: "5.263", pecletAbove: true },
  { name: "N written as a real: READ failure", dados: latin1("21.0\n100.0\n0.5\n200\n"), peclet: "—", pecletAbove: false, unread: ["N"] },
  { name: "three values: end of the file", dados: latin1("21\n100.0\n0.5\n"), peclet: "5.263", pecletAbove: true, unread: ["itmax"] },
  { name: "Re = 0: invalid operation", dados: latin1("11\n0.0\n0.5\n10\n"), peclet: "0", pecletAbove: false },
  { name: "Re = 400: the power overflows in the first iteration", dados: latin1("11\n400.0\n1.0\n10\n"), peclet: "44.44", pecletAbove: true },
  { name: "accented remarks, 1d2 and a decimal comma (beta read as 0: upwind)", dados: latin1("\n21 N fict\xedcios\n1d2 Re\n0,5 beta\n30 itmax\n"), peclet: "5.263", pecletAbove: false },
  { name: "no line end after the last value", dados: latin1("7\n-3.5\n1.0\n5"), peclet: "-0.7", pecletAbove: false },
  { name: "a negative Re past the limit", dados: latin1("7\n-30.0\n1.0\n50\n"), peclet: "-6", pecletAbove: true },
];

for (const engine of engines) {
  describe(engine, () => {
    before(async () => { browser = await launch(engine); });
    after(async () => { await browser?.close(); });

    for (const { name, dados, peclet, pecletAbove, unread = [] } of linkCases) {
      test(`a #dados= link runs the case as the console does: ${name}`, async () => {
        const page = await browser.open(link(dados));
        const view = await assertSameAsConsole(page, dados);
        assert.equal(view.text, dados.toString("latin1").replace(/\r\n/g, "\n"));
        assert.equal(view.peclet, peclet);
        assert.equal(view.pecletAbove, pecletAbove);
        assert.deepEqual(view.unread, unread);
        assert.deepEqual(page.problems, []);
        // data: URLs are no address: Firefox lays out some controls with a font of its own given so.
        assert.deepEqual(page.requests.filter((url) => !/^(file:\/\/\/|blob:|data:)/.test(url)), []);
        await page.close();
      });
    }

    test("served by a static web server the page works the same", async () => {
      const host = await serve(path.join(root, "build-web"));
      try {
        const page = await browser.open(link(coarse), true, `${host.origin}/index.html`);
        await assertSameAsConsole(page, coarse);
        assert.deepEqual(page.problems, []);
        const own = `${host.origin}/`;
        assert.deepEqual(page.requests.filter((url) => !url.startsWith(own) && !url.startsWith(`blob:${own}`) && !url.startsWith("data:")), []);
        await page.close();
      } finally {
        await host.stop();
      }
    });

    test("a link opened in a page already showing a case loads and runs the new one", async () => {
      const page = await browser.open();
      const runs = await runsShown(page);
      await page.evaluate((hash) => { location.hash = hash; }, link(coarse));
      await settled(page, runs);
      const view = await assertSameAsConsole(page, coarse);
      assert.equal(view.text, coarse.toString("latin1"));
      await page.close();
    });

    test("a field, a slider and the text each rewrite dados.txt and re-run it", async () => {
      const page = await browser.open();
      await assertSameAsConsole(page, example);

      let runs = await runsShown(page);
      await typeOver(page, "#field-N", "21");
      await settled(page, runs);
      const newN = latin1(example.toString("latin1").replace(/^52 /, "21 "));
      assert.equal((await shown(page)).text, newN.toString("latin1"));
      await assertSameAsConsole(page, newN);

      runs = await runsShown(page);
      await page.$eval("#slider-beta", (slider) => {
        slider.value = "1";
        slider.dispatchEvent(new Event("input", { bubbles: true }));
      });
      await settled(page, runs);
      const central = latin1(newN.toString("latin1").replace("\n0.5 ", "\n1.0 "));
      const view = await assertSameAsConsole(page, central);
      assert.equal(view.fields.beta, "1");

      runs = await runsShown(page);
      await typeOver(page, "#dados-text", "\n31   N é\n50.0 Re\n1e0 beta\n40   itmax\n");
      await settled(page, runs);
      const typed = await assertSameAsConsole(page, latin1("\n31   N \xe9\n50.0 Re\n1e0 beta\n40   itmax\n"));
      assert.deepEqual(typed.fields, { N: "31", Re: "50", beta: "1", itmax: "40" });
      assert.equal(typed.pecletAbove, false);
      await page.close();
    });

    test("a large run shows its progress and gives way to the next change", async () => {
      const large = latin1("100002\n10.0\n0.5\n1000\n");
      const page = await browser.open(link(large), false);
      await page.waitForSelector("#progress:not([hidden])", { timeout: 60000 });
      // The page goes on answering while the worker computes: the bar moves.
      const progress = await page.$eval("#progress", (bar) => bar.value);
      await page.waitForFunction((before) => document.getElementById("progress").value > before, { timeout: 60000 }, progress);
      assert.equal(await runsShown(page), 0);
      await typeOver(page, "#field-N", "52");
      await settled(page, 0);
      await assertSameAsConsole(page, latin1("52\n10.0\n0.5\n1000\n"));
      assert.equal(await page.$eval("#progress", (bar) => bar.hidden), true);
      await page.close();
    });

    test("Portuguese first; English switches the page's texts, not the report", async () => {
      const page = await browser.open();
      const before = await shown(page);
      const texts = () => page.evaluate(() => ({
        lang: document.documentElement.lang,
        run: document.getElementById("run").textContent,
        axis: document.querySelector("#history-plot .axis-title").textContent,
        saida: document.getElementById("saida").textContent,
      }));
      assert.deepEqual(await texts(), { lang: "pt", run: "Executar", axis: "iteração", saida: before.saida });
      await page.click("#language");
      assert.deepEqual(await texts(), { lang: "en", run: "Run", axis: "iteration", saida: before.saida });
      await page.click("#language");
      assert.equal((await texts()).lang, "pt");
      await page.close();
    });

    test("screenshot for the README: wiggles once Re·dx passes 2", async () => {
      const dados = latin1(example.toString("latin1")
        .replace(/^52 /, "17 ").replace("\n10.0 ", "\n40.0 ").replace("\n0.5 ", "\n0.9 "));
      const page = await browser.open(link(dados));
      const view = await assertSameAsConsole(page, dados);
      assert.equal(view.pecletAbove, true);
      if (engine === "chromium") await page.screenshot({ path: path.join(root, "build", "page-screenshot.png") });
      await page.close();
    });
  });
}
