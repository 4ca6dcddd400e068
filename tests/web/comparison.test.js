// Runs side by side in headless Chromium: pinned runs from a link and from
// the presets, the error view against u.dat, plain words for each failure in
// both languages, the Péclet phrase, the decimal comma, the link's copy and
// language, and the plots' exports.
"use strict";

const { describe, test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const { engines, launch, settled, root, latin1, escaped } = require("./browser-session");
const { runNative } = require("./native-run");
const ResultColumns = require("./result-columns");

const coarse = fs.readFileSync(path.join(root, "examples/malha-grossa/dados.txt"));

let browser;
for (const engine of engines) {
  describe(engine, () => {
    before(async () => { browser = await launch(engine); });
    after(async () => { await browser?.close(); });

    // Waits until `count` runs are drawn and no pinned run is still running.
    async function drawn(page, count) {
      await page.waitForFunction((n) => document.body.dataset.runsDrawn === String(n)
        && ![...document.querySelectorAll("#fixadas li")].some((li) => li.textContent.startsWith("…")),
      { timeout: 60000 }, count);
    }

    const legend = (page) => page.evaluate(() =>
      [...document.querySelectorAll("#profile-plot .legend text")].map((t) => t.textContent));
    const words = (page) => page.evaluate(() => document.getElementById("explicacao").textContent);

    test("a link with two pinned runs shows three runs, an exact curve per Re and their legend; a removed run leaves plots and link", async () => {
      const cases = ["12\n50.0\n1.0\n200\n", "12\n50.0\n0.0\n200\n", "22\n20.0\n1.0\n200\n"].map(latin1);
      const page = await browser.open(`#dados=${escaped(cases[0])}&fixar=${escaped(cases[1])}&fixar=${escaped(cases[2])}&tema=x`);
      await drawn(page, 3);
      assert.deepEqual(await legend(page), ["analítica (Re = 50)", "analítica (Re = 20)", "N = 12, Re = 50, beta = 1, itmax = 200 (atual)",
        "N = 12, Re = 50, beta = 0, itmax = 200", "N = 22, Re = 20, beta = 1, itmax = 200"]);
      assert.equal(await page.evaluate(() => document.querySelectorAll("#profile-plot .data > path.exact-curve").length), 2);
      const styles = await page.evaluate(() => [...document.querySelectorAll("#profile-plot [data-run]")]
        .map((g) => g.querySelector("[data-volume]")).map((mark) => [mark.tagName, getComputedStyle(mark).stroke, getComputedStyle(mark).fill]));
      assert.equal(new Set(styles.map(JSON.stringify)).size, 3, "each run its own marker and colour");
      assert.equal(await page.evaluate(() => document.querySelectorAll("#error-plot [data-run]").length), 3);
      await page.click("#fixadas li:first-child button");
      await drawn(page, 2);
      const hash = await page.evaluate(() => location.hash);
      assert.equal(hash, `#dados=12%0A50.0%0A1.0%0A200%0A&fixar=22%0A20.0%0A1.0%0A200%0A`);
      assert.deepEqual(page.problems, []);
      await page.close();
    });

    test("the presets pin the case with beta 0 and 1, and with the grid halved and doubled", async () => {
      const page = await browser.open(`#dados=${escaped(coarse)}`);
      for (const [button, expected] of [
        ["#preset-esquemas", ["N = 21, Re = 100, beta = 0, itmax = 200", "N = 21, Re = 100, beta = 1, itmax = 200"]],
        ["#preset-malhas", ["N = 12, Re = 100, beta = 0.5, itmax = 200", "N = 40, Re = 100, beta = 0.5, itmax = 200"]],
      ]) {
        await page.click(button);
        await drawn(page, 3);
        assert.deepEqual((await legend(page)).slice(2), expected);
      }
      const texts = await page.evaluate(() => [...document.querySelectorAll("#fixadas li span")].map((s) => s.textContent));
      assert.equal(texts.length, 2);
      assert.deepEqual(page.problems, []);
      await page.close();
    });

    test("the error view shows u - ua of u.dat, and its magnitude on a log scale", async () => {
      const dados = latin1("12\n50.0\n1.0\n200\n");
      const profile = ResultColumns.profile(runNative(dados).files["u.dat"]);
      const expected = Array.from(profile.u, (u, i) => u - profile.ua[i]);
      const page = await browser.open(`#dados=${escaped(dados)}`);
      await drawn(page, 1);
      const errors = () => page.evaluate(() => [...document.querySelectorAll("#error-plot [data-error]")].map((m) => Number(m.dataset.error)));
      assert.deepEqual(await errors(), expected);
      await page.click("#erro-log");
      await page.waitForFunction(() => document.querySelector("#error-plot .axes tspan") !== null);
      assert.deepEqual(await errors(), expected.map(Math.abs).filter((e) => e > 0));
      await page.close();
    });

    test("a profile beyond the band keeps the band; the switch shows the full scale", async () => {
      const page = await browser.open(`#dados=${escaped(latin1("12\n50.0\n1.0\n200\n"))}`);
      await drawn(page, 1);
      const view = () => page.evaluate(() => ({
        beyond: document.querySelectorAll("#profile-plot .beyond").length,
        ticks: [...document.querySelectorAll("#profile-plot .axes text")].map((t) => t.textContent),
      }));
      const banded = await view();
      const u = ResultColumns.profile(runNative(latin1("12\n50.0\n1.0\n200\n")).files["u.dat"]).u;
      assert.equal(banded.beyond, Array.from(u).filter((v) => v < -0.5 || v > 1.5).length);
      assert.ok(banded.ticks.includes("-0.5") && banded.ticks.includes("1.5"));
      await page.click("#escala-completa");
      await page.waitForFunction(() => document.querySelectorAll("#profile-plot .beyond").length === 0);
      assert.ok((await view()).ticks.some((t) => Number(t) <= -100));
      await page.close();
    });

    // { dados, words the explanation says in Portuguese and in English }
    const failures = [
      ["3000000000\n10.0\n0.5\n200\n", "Linha 1 de dados.txt, valor de N, “3000000000”", "Line 1 of dados.txt, the value of N, “3000000000”"],
      ["21.0\n10.0\n0.5\n200\n", "não é um inteiro", "not an integer"],
      ["12\n1E400\n0.5\n200\n", "Linha 2 de dados.txt, valor de Re, “1E400”: grande demais", "too large for a 64-bit real"],
      ["12\n10.0\nabc\n200\n", "Linha 3 de dados.txt, valor de beta, “abc”", "the value of beta, “abc”: not a real number"],
      ["12\n10.0\n0.5\n", "antes do valor de itmax", "before the value of itmax"],
      ["12\n'10'\n0.5\n200\n", "aspas", "quotes"],
      ["0\n10.0\n0.5\n200\n", "N = 0 não dá nenhum volume", "N = 0 gives no volume"],
      ["12\n0.0\n0.5\n200\n", "e^Re − 1 = 0", "it is undefined"],
      ["2\n10.0\n0.5\n200\n", "dx = 1/(N − 2) divide por zero", "dx = 1/(N − 2) divides by zero"],
      ["12\n800.0\n0.5\n200\n", "e^Re passou do maior real", "e^Re exceeded the largest real"],
      ["12\n400.0\n0.5\n200\n", "já na primeira iteração", "in the very first iteration"],
      ["12\n10.0\n1e300\n200\n", "a iteração divergiu", "the iteration diverged"],
    ];

    test("every failure is explained below the program's frame, in both languages", async () => {
      const page = await browser.open();
      for (const [text, pt, en] of failures) {
        const dados = latin1(text);
        const runs = await page.evaluate(() => Number(document.body.dataset.runs));
        await page.evaluate((hash) => { location.hash = hash; }, `#dados=${escaped(dados)}`);
        await settled(page, runs);
        if ((await page.evaluate(() => document.documentElement.lang)) === "en") await page.click("#language");
        const frame = await page.evaluate(() => document.getElementById("erro").textContent);
        assert.equal(frame, runNative(dados).standardError.toString("latin1").replace(/\r\n/g, "\n"), text);
        assert.ok((await words(page)).includes(pt), `${text}: ${await words(page)}`);
        await page.click("#language");
        assert.ok((await words(page)).includes(en), `${text}: ${await words(page)}`);
        const order = await page.evaluate(() => document.getElementById("erro-box")
          .compareDocumentPosition(document.getElementById("explicacao")) & Node.DOCUMENT_POSITION_FOLLOWING);
        assert.ok(order, "the frame stays above the explanation");
      }
      assert.deepEqual(page.problems, []);
      await page.close();
    });

    test("the Péclet phrase follows beta, and a decimal comma is pointed at", async () => {
      const cases = [
        ["12\n50.0\n0.0\n200\n", false, "não oscila, mas suaviza a camada limite (difusão numérica)"],
        ["12\n50.0\n1.0\n200\n", true, "acima de 2: a interpolação central oscila"],
        ["12\n10.0\n1.0\n200\n", false, "até 2"],
        ["12\n50.0\n0,5\n200\n", false, "difusão numérica"],
      ];
      for (const [text, warns, phrase] of cases) {
        const page = await browser.open(`#dados=${escaped(latin1(text))}`);
        const view = await page.evaluate(() => ({ mark: document.getElementById("peclet-mark").textContent,
                                                  above: document.getElementById("peclet").classList.contains("above") }));
        assert.equal(view.above, warns, text);
        assert.ok(view.mark.includes(phrase), `${text}: ${view.mark}`);
        if (text.includes(",")) assert.ok((await words(page)).includes("0,5 é lido como 0: use ponto"), await words(page));
        await page.close();
      }
    });

    test("Fixar keeps up to six runs; a volume clicked shows its row of the coefficient table", async () => {
      const page = await browser.open(`#dados=${escaped(latin1("12\n20.0\n0.5\n200\n"))}`);
      for (let k = 1; k <= 6; k++) {
        await page.click("#fixar");
        await drawn(page, k + 1);
      }
      assert.equal(await page.evaluate(() => document.getElementById("fixar").disabled), true);
      assert.equal((await page.evaluate(() => location.hash)).split("&fixar=").length, 7);
      await page.click('#profile-plot [data-run="0"] [data-volume="5"]');
      const row = await page.evaluate(() => ({ title: document.getElementById("linha-titulo").textContent,
                                               text: document.getElementById("linha-texto").textContent }));
      const report = runNative(latin1("12\n20.0\n0.5\n200\n")).files["saida.txt"].toString("latin1").split("\r\n");
      const header = report.findIndex((line) => line.includes("aw(i)"));
      assert.equal(row.title, "Volume 5 na tabela de coeficientes do relatório:");
      assert.equal(row.text, `${report[header]}\n${report[header + 5]}`);
      assert.deepEqual(page.problems, []);
      await page.close();
    });

    test("the model and the method fold open: equation, boundary conditions, exact solution, discrete row", async () => {
      const page = await browser.open();
      assert.equal(await page.evaluate(() => document.getElementById("modelo").open), false);
      await page.click("#modelo summary");
      const maths = await page.evaluate(() => [...document.querySelectorAll("#modelo math")].map((m) => ({
        text: m.textContent.replace(/\u2062/g, ""), height: m.getBoundingClientRect().height })));
      assert.equal(maths.length, 4);
      assert.ok(maths.every((m) => m.height > 10), "MathML laid out");
      assert.match(maths[0].text, /Re.*d\(u2\).*dx.*d2u.*dx2.*S\(x\)/);
      assert.equal(maths[1].text.replace(/\s/g, ""), "u(0)=0,u(1)=1");
      assert.match(maths[2].text, /ua\(x\)=eRex−1eRe−1/);
      assert.equal(maths[3].text, "ap⋅u(i)=aw⋅u(i−1)+ae⋅u(i+1)+bp");
      await page.close();
    });
  });
}
