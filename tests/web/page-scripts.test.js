// The page's own scripts that need no browser: how the fields write dados.txt,
// the codec, the numbers read back from result files, the
// state's changes and the estimate of a run's memory.
"use strict";

const { test } = require("node:test");
const assert = require("node:assert/strict");
const Windows1252 = require("../../web/runs/windows-1252.js");
globalThis.Windows1252 = Windows1252;
const DadosText = require("../../web/dados-text.js");
globalThis.DadosText = DadosText;
const PageState = require("../../web/page-state.js");
const Decimation = require("../../web/runs/decimation.js");
globalThis.Decimation = Decimation;
const RunEstimate = require("../../web/runs/run-estimate.js");
const { runNative } = require("./native-run");
const ResultFiles = require("../../web/runs/result-files.js");

const example =
  "52       N      numero de volumes de controle\n10.0     Re\n0.5      beta\n200      itmax\n";

test("a field's value replaces only its own item, keeping the rest of the text", () => {
  const values = { N: 52, Re: 10, beta: 0.5, itmax: 200 };
  const cases = [
    { name: "N", value: 21, text: example, expected: example.replace("52 ", "21 ") },
    { name: "Re", value: 100, text: example, expected: example.replace("10.0 ", "100.0 ") },
    { name: "beta", value: 1, text: example, expected: example.replace("0.5 ", "1.0 ") },
    { name: "itmax", value: 5, text: example, expected: example.replace("200 ", "5 ") },
    { name: "Re", value: 2.5e-7, text: "\r\n3 N\r\n\r\n7,5\r\n1\r\n1", expected: "\r\n3 N\r\n\r\n2.5e-7,5\r\n1\r\n1" },
    { name: "beta", value: -0.25, text: "3\n4\n\t1d0\tCDS\n1\nrest", expected: "3\n4\n\t-0.25\tCDS\n1\nrest" },
  ];
  for (const { name, value, text, expected } of cases) {
    assert.equal(DadosText.withValue(text, name, value, values), expected, `${name} in ${JSON.stringify(text)}`);
  }
  const written = DadosText.withValue("21\n", "itmax", 7, values);
  assert.equal(written, DadosText.template({ ...values, itmax: 7 }));
  assert.match(written, /^52 +N .*\n10\.0 +Re .*\n0\.5 +beta .*\n7 +itmax .*\n$/);
});

test("result numbers are read back from their E fields", () => {
  const cases = [
    ["0.000000000000000E+00", 0],
    ["-1.000000000000000E+00", -1],
    ["2.500000000000000E-02", 0.025],
    ["1.666666667E-01", 0.1666666667],
    ["1.000000000000000-120", 1e-120],
    ["-4.940656458412465-324", -5e-324],
    ["1.797693134862316+308", 1.797693134862316e308],
  ];
  for (const [field, value] of cases) assert.equal(ResultFiles.parseReal(field), value, field);
  for (const field of ["", "E+00", "1.0E", "abc", "1.000000000000000-12"]) assert.ok(Number.isNaN(ResultFiles.parseReal(field)), field);

  const profile = Buffer.from("     0.000000000E+00    0.000000000000000E+00    0.000000000000000E+00\r\n" +
                              "     5.000000000E-01    4.000000000000000-101    3.000000000000000E-01\r\n");
  const columns = ResultFiles.profile(profile);
  assert.deepEqual([...columns.x], [0, 0.5]);
  assert.deepEqual([...columns.u], [0, 4e-101]);
  assert.deepEqual([...columns.ua], [0, 0.3]);
  const history = ResultFiles.history(Buffer.from("        1    2.500000000000000E-02\r\n        2    0.000000000000000E+00\r\n"));
  assert.deepEqual([[...history.it], [...history.change]], [[1, 2], [0.025, 0]]);
  const report = Buffer.from("a\r\nb\r\n\r\nc\r\n\r\n                 5  = N\r\n -1.2500000000E+01  = Re\r\n", "latin1");
  assert.equal(ResultFiles.reynolds(report), -12.5);
  assert.ok(Number.isNaN(ResultFiles.reynolds(Buffer.from("short\r\n"))));
});

test("columns read from bytes hold what each field's text gives as a number", () => {
  // Fields in the files' forms, from a fixed seed: 10 and 16 digits, exponents
  // far enough apart that some need more than one rounding, signs, zeros,
  // integers, and a few a column cannot hold.
  let seed = 2024;
  const random = () => (seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648;
  const eField = (value, digits) => value.toExponential(digits - 1).toUpperCase().replace(/E([+-])(\d)$/, "E$10$2");
  const fields = ["0.000000000000000E+00", "-0.000000000000000E+00", "7", "+12.5", ".5", "5.", "1e3", "1.0E",
                  "1.000000000000000-120", "9.007199254740993E+00", "abc", "0x10", "Infinity"];
  for (let k = 0; k < 3000; k++) {
    const value = (random() < 0.5 ? -1 : 1) * random() * 10 ** Math.floor(random() * 70 - 35);
    fields.push(eField(value, random() < 0.3 ? 10 : 16));
  }
  const lines = [];
  for (let k = 0; k < fields.length; k += 2) lines.push(`  ${fields[k]}\t ${fields[k + 1] ?? ""}  \r\n`, "   \r\n");
  const { it: first, change: second } = ResultFiles.history(Buffer.from(lines.join(""), "latin1"));
  const read = fields.map((_, k) => (k % 2 ? second : first)[k >> 1]);
  const expected = fields.map((text) => {
    const plain = Number(text);
    if (!Number.isNaN(plain)) return plain;
    return /^[+-]?\d*\.\d*[+-]\d{3}$/.test(text) ? Number(text.replace(/([+-]\d{3})$/, "e$1")) : NaN;
  });
  fields.forEach((text, k) => assert.ok(Object.is(read[k], expected[k]), `${text}: ${read[k]} against ${expected[k]}`));
});

test("the report's lines and its L1 / N are found as the console program writes them", () => {
  const native = runNative(Buffer.from("12\n10.0\n0.5\n20\n"));
  const saida = native.files["saida.txt"];
  const lines = saida.toString("latin1").split("\r\n").slice(0, -1);
  const starts = ResultFiles.lineStarts(new Uint8Array(saida));
  assert.equal(starts.length, lines.length + 1);
  lines.forEach((line, k) => assert.equal(saida.toString("latin1", starts[k], starts[k + 1]), `${line}\r\n`));
  assert.equal(ResultFiles.normPerVolume(new Uint8Array(saida)), lines.at(-1).split(/\s+/).at(-1));
  assert.deepEqual([...ResultFiles.lineStarts(Uint8Array.of(0x61, 0x0a, 0x62))], [0, 2, 3]);
  assert.equal(ResultFiles.normPerVolume(Uint8Array.of(0x61)), null);
});

test("decimated points keep each pixel column's least and greatest value", () => {
  // A fixed-seed series against a plain filter of each column's points.
  let seed = 12345;
  const random = () => ((seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648);
  const xs = Float64Array.from({ length: 5000 }, () => random());
  const ys = Float64Array.from({ length: 5000 }, () => random() * 4 - 2);
  const keep = (k) => ys[k] > -1.5;
  const columns = 37;
  const { low, high } = Decimation.columns(xs, ys, 0, 1, columns, keep);
  for (let c = 0; c < columns; c++) {
    const inside = [...ys].filter((y, k) => keep(k) && Math.min(columns - 1, Math.floor(xs[k] * columns)) === c);
    assert.deepEqual([low[c], high[c]], [Math.min(...inside), Math.max(...inside)], `column ${c}`);
  }
  const empty = Decimation.columns(Float64Array.of(0.05), Float64Array.of(3), 0, 1, 4);
  assert.deepEqual([[...empty.low], [...empty.high]], [[3, Infinity, Infinity, Infinity], [3, -Infinity, -Infinity, -Infinity]]);
});

test("a run's digest: every point of a small profile, the columns of a large one", () => {
  const small = runNative(Buffer.from("12\n10.0\n0.5\n20\n")).files;
  const digest = ResultFiles.digest(small, 500);
  assert.equal(digest.profile.x.length, 12);
  assert.deepEqual([digest.history.it.length, digest.re, digest.reportLines.length - 1],
                   [20, 10, small["saida.txt"].toString("latin1").split("\r\n").length - 1]);
  const large = runNative(Buffer.from("3002\n10.0\n0.5\n2000\n")).files;
  const columns = ResultFiles.digest(large, 300);
  const u = ResultFiles.profile(large["u.dat"]).u;
  assert.equal(columns.profile.decimated, true);
  assert.equal(columns.profile.u.low.length, 300);
  assert.deepEqual([Math.min(...columns.profile.u.low), Math.max(...columns.profile.u.high)], [Math.min(...u), Math.max(...u)]);
  assert.equal(columns.history.decimated, true);
  assert.equal(columns.history.count, 2000);
});

test("every byte decodes to its Windows-1252 character and encodes back", () => {
  // The code page's 0x80-0x9F, from its published table; the five unassigned
  // bytes stand for the control of the same number.
  const high = [0x20ac, 0x81, 0x201a, 0x192, 0x201e, 0x2026, 0x2020, 0x2021, 0x2c6, 0x2030, 0x160, 0x2039, 0x152,
                0x8d, 0x17d, 0x8f, 0x90, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022, 0x2013, 0x2014, 0x2dc, 0x2122,
                0x161, 0x203a, 0x153, 0x9d, 0x17e, 0x178];
  for (let byte = 0; byte < 256; byte++) {
    const code = byte >= 0x80 && byte < 0xa0 ? high[byte - 0x80] : byte;
    assert.equal(Windows1252.decode(Uint8Array.of(byte)), String.fromCharCode(code), `byte ${byte}`);
    assert.deepEqual([...Windows1252.encode(String.fromCharCode(code))], [byte], `byte ${byte}`);
  }
  assert.deepEqual([...Windows1252.encode("\u4e2d\u00e9\u{1f600}")], [0x3f, 0xe9, 0x3f]);
});

test("the state drops a superseded run's result and a stale reading, and tells another case's results", () => {
  const bytes = (text) => Windows1252.encode(text);
  let state = PageState.initial(bytes("3\n1.0\n0.5\n2\n"));
  assert.equal(PageState.busy(state), true);
  state = PageState.update(state, { type: "read", dados: bytes("3\n1.0\n0.5\n2\n"), values: [3, 1, 0.5, 2], failure: null });
  assert.deepEqual([PageState.busy(state), PageState.currentValues(state)], [false, [3, 1, 0.5, 2]]);
  state = PageState.update(state, { type: "runStarted", id: 1, dados: state.dados });
  state = PageState.update(state, { type: "edit", text: "4\n1.0\n0.5\n2\n" });
  assert.deepEqual(PageState.currentValues(state), []);
  const stale = PageState.update(state, { type: "read", dados: bytes("3\n1.0\n0.5\n2\n"), values: [3], failure: null });
  assert.equal(stale, state);
  state = PageState.update(state, { type: "runStarted", id: 2, dados: state.dados });
  const result = { exitStatus: 0, standardError: new Uint8Array(0), files: {} };
  assert.equal(PageState.update(state, { type: "runEnded", id: 1, result, digest: {}, values: [] }), state);
  state = PageState.update(state, { type: "runEnded", id: 2, result, digest: {}, values: [4] });
  assert.deepEqual([state.run, state.shown.id, state.runsShown, PageState.showsOtherCase(state)], [null, 2, 1, false]);
  state = PageState.update(state, { type: "setValue", name: "Re", value: 5, fallback: {} });
  assert.equal(Windows1252.decode(state.dados), "4\n5.0\n0.5\n2\n");
  assert.equal(PageState.showsOtherCase(state), true);
  assert.deepEqual([state.pinned, state.study], [[], null]);
});

test("the memory estimate covers a run's files and refuses what the browser cannot hold", () => {
  // Every line is counted at its widest, which a large grid comes close to.
  for (const [N, itmax, close] of [[3, 1, false], [52, 200, false], [1002, 7, true]]) {
    const native = runNative(Buffer.from(`${N}\n10.0\n0.5\n${itmax}\n`));
    const files = ["saida.txt", "u.dat", "ucentral.dat"].reduce((total, name) => total + native.files[name].length, 0);
    for (const [name, bytes] of Object.entries(RunEstimate.files(N, itmax))) {
      assert.ok(bytes >= native.files[name].length, `${name}, N = ${N}, itmax = ${itmax}`);
    }
    assert.ok(RunEstimate.fileBytes(N, itmax) >= files, `N = ${N}, itmax = ${itmax}`);
    if (close) assert.ok(RunEstimate.fileBytes(N, itmax) < files * 1.2, `N = ${N}, itmax = ${itmax}`);
  }
  const budget = RunEstimate.budget(undefined);
  assert.ok(RunEstimate.bytesNeeded(1000002, 100) <= budget);
  assert.ok(RunEstimate.bytesNeeded(10000002, 1) > budget);
  assert.ok(RunEstimate.bytesNeeded(52, 2147483647) > budget);
  assert.ok(RunEstimate.budget(2) < budget);
  assert.equal(RunEstimate.live(52, 200), true);
  assert.equal(RunEstimate.live(100002, 100), false);
});
