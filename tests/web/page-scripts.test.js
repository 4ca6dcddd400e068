// The page's own scripts that need no browser: how the fields read and write
// dados.txt, the link's bytes, and the numbers read back from result files.
"use strict";

const { test } = require("node:test");
const assert = require("node:assert/strict");
const DadosText = require("../../web/dados-text.js");
const CaseLink = require("../../web/case-link.js");
const ResultFiles = require("../../web/result-files.js");

const example =
  "52       N      numero de volumes de controle\n10.0     Re\n0.5      beta\n200      itmax\n";

test("the fields read each value as the program's reader finds it", () => {
  const cases = [
    { text: example, values: { N: 52, Re: 10, beta: 0.5, itmax: 200 } },
    { text: "\n \t\n21\r\n1d2\r\n.5 beta\r\n\r\n-7", values: { N: 21, Re: 100, beta: 0.5, itmax: -7 } },
    { text: "21 100\n1.0+2\n0,5\n5/", values: { N: 21, Re: 100, beta: 0, itmax: 5 } },
    { text: "21.0\n1E2\n+2.5e-1\n\t9 itmax", values: { Re: 100, beta: 0.25, itmax: 9 } },
    { text: "2147483648\n1e999\nabc\n2147483647", values: { itmax: 2147483647 } },
    { text: ",\n'1.0'\n", values: {} },
    { text: "", values: {} },
  ];
  for (const { text, values } of cases) assert.deepEqual(DadosText.read(text), values, JSON.stringify(text));
});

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
  assert.deepEqual(DadosText.read(written), { ...values, itmax: 7 });
});

test("a link holds any bytes and gives them back", () => {
  const all = Uint8Array.from({ length: 256 }, (_, byte) => byte);
  assert.deepEqual(CaseLink.bytes(CaseLink.hash(all)), all);
  assert.equal(CaseLink.hash(Uint8Array.of(0x35, 0x32, 0x20, 0x0d, 0x0a, 0xe9, 0x2e)), "#dados=52%20%0D%0A%E9.");
  const cases = [
    { hash: "#dados=52%0A10.0", bytes: [0x35, 0x32, 0x0a, 0x31, 0x30, 0x2e, 0x30] },
    { hash: "#dados=%e9%E9", bytes: [0xe9, 0xe9] },
    { hash: "#dados=%zz%4", bytes: [0x25, 0x7a, 0x7a, 0x25, 0x34] },
    { hash: "#dados=é", bytes: [0xc3, 0xa9] },
    { hash: "#dados=", bytes: [] },
  ];
  for (const { hash, bytes } of cases) assert.deepEqual(CaseLink.bytes(hash), Uint8Array.from(bytes), hash);
  for (const hash of ["", "#", "#dado=1", "#x&dados=1"]) assert.equal(CaseLink.bytes(hash), null, hash);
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
  assert.deepEqual(ResultFiles.profile(profile), [{ x: 0, u: 0, ua: 0 }, { x: 0.5, u: 4e-101, ua: 0.3 }]);
  const history = Buffer.from("        1    2.500000000000000E-02\r\n        2    0.000000000000000E+00\r\n");
  assert.deepEqual(ResultFiles.history(history), [{ it: 1, change: 0.025 }, { it: 2, change: 0 }]);
  const report = Buffer.from("a\r\nb\r\n\r\nc\r\n\r\n                 5  = N\r\n -1.2500000000E+01  = Re\r\n", "latin1");
  assert.equal(ResultFiles.reynolds(report), -12.5);
  assert.ok(Number.isNaN(ResultFiles.reynolds(Buffer.from("short\r\n"))));
});
