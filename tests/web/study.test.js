// The grid study in headless Chromium against tools/convergence and the
// console program's reports; the link's copy and language; the exports; and
// the pictures of a comparison and of a study for the documentation.
"use strict";

const { describe, test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const { spawnSync } = require("node:child_process");
const { engines, launch, root, latin1, escaped } = require("./browser-session");
const { runNative } = require("./native-run");

const grids = [10, 20, 40, 80, 160, 320];
const coarse = fs.readFileSync(path.join(root, "examples/malha-grossa/dados.txt"));

let browser;
for (const engine of engines) {
  describe(engine, () => {
    before(async () => { browser = await launch(engine); });
    after(async () => { await browser?.close(); });

    const studyDone = (page) => page.waitForFunction(() => document.body.dataset.study === "done", { timeout: 120000 });
    const table = (page) => page.evaluate(() => [...document.querySelectorAll("#estudo-tabela tr")].slice(1)
      .map((tr) => [...tr.children].map((td) => td.textContent)));

    // tools/convergence's rows [N-2, L1/N, order] as it prints them.
    function convergence(re, beta, itmax) {
      const child = spawnSync("python3", [path.join(root, "tools/convergence"), "--no-plot", "--re", String(re), "--beta", String(beta),
        "--itmax", String(itmax), "--grids", grids.join(","), "--executable", path.join(root, "build/burgers")], { encoding: "utf8" });
      assert.equal(child.status, 0, child.stderr);
      return child.stdout.trim().split("\n").slice(2).map((line) => line.trim().split(/\s+/).slice(0, 3));
    }

    test("the study's table is tools/convergence's, and its index is computed from the three finest reports", async () => {
      const page = await browser.open(`#dados=${escaped(latin1("12\n10.0\n1.0\n200\n"))}&estudo=${grids.join(",")}`);
      await studyDone(page);
      const rows = await table(page);
      convergence(10, 1, 200).forEach(([grid, l1, order], k) => {
        assert.equal(rows[k][0], grid);
        assert.equal(Number(rows[k][1]), Number(l1), `L1/N at N-2 = ${grid}`);
        assert.equal(rows[k][2] === "" ? "-" : rows[k][2], order, `order at N-2 = ${grid}`);
      });
      // Each report's "Velocidade média numérica" from the console program.
      const mean = (n) => {
        const saida = runNative(latin1(`${n + 2}\r\n10.0\r\n1.0\r\n200\r\n`)).files["saida.txt"].toString("latin1");
        return Number(/Velocidade m.dia num.rica +\[m\/s\]: +(\S+)/.exec(saida)[1]);
      };
      const [coarseMean, medium, fine] = grids.slice(-3).map(mean);
      const order = Math.log((coarseMean - medium) / (medium - fine)) / Math.log(2);
      const gci = 1.25 * Math.abs((medium - fine) / fine) / (2 ** order - 1);
      const extrapolated = fine + (fine - medium) / (2 ** order - 1);
      const shown = await page.evaluate(() => ({ ...document.getElementById("estudo-media").dataset }));
      for (const [key, value] of Object.entries({ order, gci, extrapolated })) {
        assert.ok(Math.abs(Number(shown[key]) - value) <= 1e-12 * Math.abs(value), `${key}: ${shown[key]} vs ${value}`);
      }
      assert.equal(Number(shown.exact), 1 / 10 - 1 / Math.expm1(10));
      assert.match(await page.evaluate(() => location.hash), /&estudo=10,20,40,80,160,320$/);
      const csv = await browser.download(page, "#estudo-csv");
      assert.equal(csv.name, "estudo.csv");
      const lines = csv.bytes.toString("latin1").trim().split("\r\n").slice(1).map((line) => line.split(","));
      assert.deepEqual(lines.map((cells) => cells.slice(0, 3)), rows.map((cells) => [cells[0], cells[1], cells[2]]));
      await page.close();
    });

    test("the study of the example, and one stopped", async () => {
      const page = await browser.open();
      await page.click("#estudo-iniciar");
      await studyDone(page);
      assert.equal((await table(page)).filter((row) => /E-0\d$/.test(row[1])).length, grids.length);
      await page.evaluate(() => { document.getElementById("estudo-malhas").value = "10,20,40,80,160,320,640,1280,2560,5120,10240,20480"; });
      await page.click("#estudo-iniciar");
      await page.click("#estudo-parar");
      await studyDone(page);
      const state = await page.evaluate(() => document.getElementById("estudo-estado").textContent);
      assert.ok(state.includes("Estudo interrompido."), state);
      assert.ok((await table(page)).some((row) => row[1] === "…"), "later grids never ran");
      assert.deepEqual(page.problems, []);
      await page.close();
    });

    test("Copiar link copies the page's address, or selects it where the clipboard is refused; the language stays", async () => {
      for (const refuse of [false, true]) {
        const page = await browser.open("", false);
        await page.evaluateOnNewDocument((refused) => {
          window.copiedText = null;
          Object.defineProperty(navigator, "clipboard", { value: { writeText: async (text) => {
            if (refused) throw new Error("refused");
            window.copiedText = text;
          } } });
        }, refuse);
        await page.reload();
        await page.waitForFunction(() => document.body.dataset.state === "idle");
        await page.click("#language");
        await page.click("#copiar-link");
        const view = await page.evaluate(() => ({
          copied: window.copiedText, href: location.href, field: document.getElementById("link-texto"),
          hidden: document.getElementById("link-texto").hidden, value: document.getElementById("link-texto").value,
          selected: document.activeElement.id, status: document.getElementById("copiar-estado").textContent,
        }));
        assert.match(view.href, /#dados=.*&lang=en$/);
        if (refuse) {
          assert.deepEqual([view.hidden, view.value, view.selected], [false, view.href, "link-texto"]);
          assert.equal(view.status, "Copy the selected link (Ctrl+C).");
        } else {
          assert.deepEqual([view.copied, view.hidden, view.status], [view.href, true, "Link copied."]);
        }
        await page.reload();
        await page.waitForFunction(() => document.body.dataset.state === "idle");
        assert.equal(await page.evaluate(() => document.documentElement.lang), "en");
        await page.close();
      }
    });

    test("each plot exports as well-formed SVG and as PNG at twice its size", async () => {
      const page = await browser.open(`#dados=${escaped(coarse)}`);
      for (const plot of ["profile-plot", "history-plot", "error-plot"]) {
        const svg = await browser.download(page, `[data-export="${plot}"][data-kind="svg"]`);
        assert.equal(svg.name, `${plot}.svg`);
        const parsed = await page.evaluate((text) => {
          const doc = new DOMParser().parseFromString(text, "image/svg+xml");
          return { error: doc.querySelector("parsererror") !== null, root: doc.documentElement.localName,
                   paths: doc.querySelectorAll("path").length };
        }, svg.bytes.toString("utf8"));
        assert.deepEqual([parsed.error, parsed.root], [false, "svg"]);
        assert.ok(parsed.paths > 0);
        const png = await browser.download(page, `[data-export="${plot}"][data-kind="png"]`);
        assert.ok(png.bytes.subarray(0, 8).equals(Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a])));
        const width = await page.evaluate((id) => document.getElementById(id).getBoundingClientRect().width, plot);
        assert.equal(png.bytes.readUInt32BE(16), Math.round(width * 2), `${plot} PNG width`);
      }
      await page.close();
    });

    // The pictures come from one engine, so that they change only with the page.
    if (engine === "chromium") test("pictures for the documentation: UDS × CDS on a coarse grid, and a study", async () => {
      // Re·dx = 2: central differencing just starts to undershoot, upwind smears.
      const coarseGrid = latin1("12       N\n20.0     Re\n0.5      beta\n200      itmax\n");
      const page = await browser.open(`#dados=${escaped(coarseGrid)}`);
      await page.click("#preset-esquemas");
      await page.waitForFunction(() => document.body.dataset.runsDrawn === "3", { timeout: 60000 });
      await (await page.$(".plots")).screenshot({ path: path.join(root, "build", "page-comparison.png") });
      await page.close();
      const example = await browser.open();
      await example.click("#estudo-iniciar");
      await studyDone(example);
      await (await example.$("#estudo")).screenshot({ path: path.join(root, "build", "page-study.png") });
      assert.deepEqual(example.problems, []);
      await example.close();
    });
  });
}
