// The plain words beside a run: each failure a case can reach, run by the
// console program and named from its frame through the program's own table,
// then the Péclet phrase, convergence and the decimal comma.
"use strict";

const { test } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const FailureTable = require("../../tools/failure-table");
const FailureFrame = require("../../web/runs/failure-frame.js");
const Explanation = require("../../web/teaching/explanation.js");
const ExplanationTexts = require("../../web/teaching/explanation-texts.js");
const ResultColumns = require("./result-columns.js");
const { runNative } = require("./native-run.js");

const table = FailureTable.parse(fs.readFileSync(path.resolve(__dirname, "../../runtime/failure_table.h"), "utf8"));
const tail = "\r\n10.0\r\n0.5\r\n200\r\n";

// { dados, failure, values the reader got, where it stopped, words each language must say }
const failures = [
  { dados: `3000000000${tail}`, failure: "ReadIntegerOutOfRange", read: { name: "N", line: 1, text: "3000000000" }, pt: "2147483647", en: "2147483647" },
  { dados: `21.0${tail}`, failure: "ReadIntegerCharacter", read: { name: "N", line: 1, text: "21.0" }, pt: "não é um inteiro", en: "not an integer" },
  { dados: "12\r\n1E400\r\n0.5\r\n200\r\n", failure: "ReadRealOutOfRange", read: { name: "Re", line: 2, text: "1E400" }, pt: "grande demais", en: "too large" },
  { dados: "12\r\n10.0\r\nabc\r\n200\r\n", failure: "ReadRealCharacter", read: { name: "beta", line: 3, text: "abc" }, pt: "não é um número real", en: "not a real number" },
  { dados: `16#1#2${tail}`, failure: "ReadSecondNumberSign", read: { name: "N", line: 1, text: "16#1#2" }, pt: "um só #", en: "one # only" },
  { dados: `1#0${tail}`, failure: "ReadBaseOutOfRange", read: { name: "N", line: 1, text: "1#0" }, pt: "de 2 a 36", en: "2 to 36" },
  { dados: "12\r\n10.0\r\n", failure: "ReadEndOfFile", read: { name: "beta" }, pt: "antes do valor de beta", en: "before the value of beta" },
  { dados: `0*7${tail}`, failure: "ReadZeroRepeat", read: { name: "N", line: 1, text: "0*7" }, pt: "repetição zero", en: "repeat count of zero" },
  { dados: `2*3*4${tail}`, failure: "ReadSecondRepeat", read: { name: "N", line: 1, text: "2*3*4" }, pt: "dois asteriscos", en: "two repeat asterisks" },
  { dados: `'7'${tail}`, failure: "ReadTextForNumber", read: { name: "N", line: 1, text: "'7'" }, pt: "aspas", en: "quotes" },
  { dados: `${"1".repeat(300)}${tail}`, failure: "ReadValueTooLong", read: { name: "N", line: 1 }, pt: "259", en: "259" },
  { dados: `2147483647${tail}`, failure: "AllocationFailed", values: { N: 2147483647 }, pt: "memória", en: "memory" },
  { dados: `0${tail}`, failure: "TooFewVolumes", values: { N: 0 }, pt: "N = 0 não dá nenhum volume", en: "N = 0 gives no volume" },
  { dados: "12\r\n0.0\r\n0.5\r\n200\r\n", failure: "MathInvalid", values: { N: 12, Re: 0 }, pt: "e^Re − 1 = 0", en: "e^Re − 1 = 0" },
  { dados: `2${tail}`, failure: "MathDivideByZero", values: { N: 2, Re: 10 }, pt: "dx = 1/(N − 2)", en: "dx = 1/(N − 2)" },
  { dados: "12\r\n800.0\r\n0.5\r\n200\r\n", failure: "MathExpOverflow", values: { N: 12, Re: 800 }, pt: "Re = 800", en: "Re = 800" },
  { dados: "12\r\n400.0\r\n0.5\r\n200\r\n", failure: "MathPowerOverflow", values: { N: 12, Re: 400 }, pt: "primeira iteração", en: "first iteration" },
  { dados: "12\r\n10.0\r\n1e300\r\n200\r\n", failure: "MathPowerOverflow", values: { N: 12, Re: 10 }, pt: "a iteração divergiu", en: "the iteration diverged" },
];

test("every failure a case can reach is named from its frame and explained in both languages", () => {
  for (const { dados, failure, read, values, pt, en } of failures) {
    const run = runNative(Buffer.from(dados, "latin1"));
    assert.equal(run.exitStatus, 1, failure);
    const found = FailureFrame.find(run.standardError.toString("latin1"), table);
    assert.ok(found, `${failure}: no frame in ${run.standardError}`);
    assert.equal(found.entry.name, failure);
    const history = run.files["ucentral.dat"];
    const context = { values: values ?? {}, read, records: history ? ResultColumns.history(history).it.length : 0 };
    const words = { pt: Explanation.failure(found.entry, context, "pt"), en: Explanation.failure(found.entry, context, "en") };
    assert.ok(words.pt.includes(pt), `${failure}: ${words.pt}`);
    assert.ok(words.en.includes(en), `${failure}: ${words.en}`);
    if (read?.line) {
      assert.ok(words.pt.startsWith(`Linha ${read.line} de dados.txt`), words.pt);
      assert.ok(words.en.startsWith(`Line ${read.line} of dados.txt`), words.en);
    }
  }
});

test("each failure of the table a case can reach has words of its own, and the rest their kind's", () => {
  const reachable = new Set(["Read", "Allocation", "Math"]);
  const pageOnly = new Set(["ReadUnitNotConnected"]);
  for (const entry of table) {
    for (const lang of ["pt", "en"]) {
      const words = ExplanationTexts[lang];
      if (reachable.has(entry.kind) && !pageOnly.has(entry.name)) {
        assert.equal(typeof words[entry.name], "function", `${lang}: ${entry.name}`);
      }
      const text = Explanation.failure(entry, { values: { N: 12, Re: 10 }, read: { name: "N", line: 1, text: "x" } }, lang);
      assert.ok(text.length > 20 && !text.includes("undefined"), `${lang}: ${entry.name}: ${text}`);
    }
  }
});

test("frames that are not the program's are not named", () => {
  const cases = [
    "",
    "\r\nrun-time error M6101: READ(dados.txt)\r\n- invalid character in integer value\r\n",
    "\r\nrun-time error F6101: MATH\r\n- floating-point error: invalid\r\n",
    "\r\nrun-time error M6203: MATH\r\n- sqrt: OVERFLOW error\r\n",
    "\r\nrun-time error F6999\r\n- not enough memory for array\r\n",
  ];
  for (const text of cases) assert.equal(FailureFrame.find(text, table), null, JSON.stringify(text));
  const write = FailureFrame.find("\r\nrun-time error F6530: WRITE(saida.txt)\r\n- unit not connected\r\n", table);
  assert.deepEqual([write.entry.name, write.unit], ["WriteUnitNotConnected", "saida.txt"]);
});

test("the Péclet phrase follows the scheme: upwind smears, central oscillates past 2", () => {
  const cases = [
    [0, 50 / 10, /upwind não oscila.*difusão numérica/, /upwind scheme does not oscillate.*numerical diffusion/],
    [1, 50 / 10, /acima de 2: a interpolação central oscila/, /above 2: central interpolation oscillates/],
    [0.5, -2.5, /acima de 2/, /above 2/],
    [1, 10 / 50, /até 2/, /2 or less/],
    [1, 2, /até 2/, /2 or less/],
  ];
  for (const [beta, number, pt, en] of cases) {
    assert.match(Explanation.peclet(beta, number, "pt"), pt);
    assert.match(Explanation.peclet(beta, number, "en"), en);
  }
});

test("a run that did not converge is marked with its last change", () => {
  const history = (dados) => ResultColumns.history(runNative(Buffer.from(dados)).files["ucentral.dat"]);
  const oscillating = history("12\r\n50.0\r\n1.0\r\n200\r\n");
  const last = oscillating.change[oscillating.change.length - 1];
  assert.equal(Explanation.convergence(oscillating, "pt").startsWith("Não convergiu"), true);
  assert.ok(Explanation.convergence(oscillating, "en").includes(last.toExponential(2)));
  // Converged to round-off, whose last changes go up and down.
  assert.equal(Explanation.convergence(history("52\r\n10.0\r\n0.5\r\n200\r\n"), "pt"), null);
  assert.equal(Explanation.convergence(history("12\r\n10.0\r\n0.5\r\n0\r\n"), "pt"), null);
  const records = (changes) => ({ it: changes.map((_, k) => k + 1), change: changes });
  assert.match(Explanation.convergence(records([...Array(12).fill(1e-9), 5e-7]), "en"), /5\.00e-7 and it is growing/);
  assert.match(Explanation.convergence(records([1, 0.1, 0.01]), "en"), /1\.00e-2, above 1e-6/);
  assert.equal(Explanation.convergence(records([...Array(12).fill(1e-13), 1e-6]), "en").includes("growing"), true);
  assert.equal(Explanation.convergence(records([1, 1e-7]), "en"), null);
});

test("a decimal comma is pointed at, as the program reads it", () => {
  const dados = "12\r\n10,25 Re\r\n  0,5\tbeta\r\n200\r\n";
  assert.deepEqual(Explanation.decimalComma(dados, "pt"),
                   ["10,25 é lido como 10: use ponto (10.25).", "0,5 é lido como 0: use ponto (0.5)."]);
  assert.deepEqual(Explanation.decimalComma(dados, "en"),
                   ["10,25 is read as 10: use a point (10.25).", "0,5 is read as 0: use a point (0.5)."]);
  assert.deepEqual(Explanation.decimalComma("12\r\n10.0, 1\r\n0.5\r\n200\r\n", "pt"), []);
  // The program indeed reads the values before the comma.
  const report = runNative(Buffer.from(dados)).files["saida.txt"].toString("latin1").split("\r\n");
  assert.match(report[6], /^ +1\.0000000000E\+01 {2}= Re:/);
  assert.match(report[7], /^ +0\.0000000000E\+00 {2}= beta :/);
});
