// The page's link: the case's bytes exactly as links have carried them, the
// pinned cases, the study's grids and the language, unknown keys passed over.
"use strict";

const { test } = require("node:test");
const assert = require("node:assert/strict");
const PageLink = require("../../web/page-link.js");
const CaseLink = require("../../web/case-link.js");

const example = Buffer.from("52       N\r\n10.0     Re\r\n0,5 beta\r\n200 itmax\r\n", "latin1");
const everyByte = Uint8Array.from({ length: 256 }, (_, k) => k);

test("a case alone is written as the links made before pinned runs", () => {
  for (const bytes of [example, everyByte, new Uint8Array(0)]) {
    assert.equal(PageLink.hash({ dados: bytes }), CaseLink.hash(bytes));
    assert.equal(PageLink.hash({ dados: bytes, fixar: [], estudo: [], lang: "pt" }), CaseLink.hash(bytes));
  }
});

test("pinned cases, a study and the language in one link", () => {
  const link = {
    dados: Buffer.from("12\n50.0\n1.0\n200\n"),
    fixar: [Buffer.from("12\n50.0\n0.0\n200\n"), Buffer.from("22 & 1\n")],
    estudo: [10, 20, 40, 80, 160, 320],
    lang: "en",
  };
  const text = PageLink.hash(link);
  assert.equal(text, "#dados=12%0A50.0%0A1.0%0A200%0A&fixar=12%0A50.0%0A0.0%0A200%0A"
    + "&fixar=22%20%26%201%0A&estudo=10,20,40,80,160,320&lang=en");
  const back = PageLink.parse(text);
  assert.deepEqual(back, { dados: new Uint8Array(link.dados), fixar: link.fixar.map((b) => new Uint8Array(b)),
                           estudo: link.estudo, lang: "en" });
});

test("random bytes survive the round trip", () => {
  let seed = 12345;
  const next = () => (seed = (seed * 1103515245 + 12345) % 2147483648) % 256;
  for (let k = 0; k < 50; k++) {
    const bytes = () => Uint8Array.from({ length: next() }, next);
    const link = { dados: bytes(), fixar: [bytes(), bytes()], estudo: null, lang: null };
    assert.deepEqual(PageLink.parse(PageLink.hash(link)), link);
  }
});

test("what a hand-made or older link holds", () => {
  const cases = [
    ["", { dados: null, fixar: [], estudo: null, lang: null }],
    [CaseLink.hash(example), { dados: new Uint8Array(example), fixar: [], estudo: null, lang: null }],
    ["#lang=en&dados=21&tema=escuro&x&fixar=", { dados: Uint8Array.of(0x32, 0x31), fixar: [new Uint8Array(0)], estudo: null, lang: "en" }],
    ["#dados=%c3%A9é%2&lang=fr", { dados: Uint8Array.of(0xc3, 0xa9, 0xc3, 0xa9, 0x25, 0x32), fixar: [], estudo: null, lang: null }],
    ["#dados=1&dados=2&estudo=10,20&estudo=5", { dados: Uint8Array.of(0x31), fixar: [], estudo: [10, 20], lang: null }],
    ["#estudo=10,0,40", { dados: null, fixar: [], estudo: null, lang: null }],
    ["#estudo=10,,40", { dados: null, fixar: [], estudo: null, lang: null }],
    ["#estudo=-10", { dados: null, fixar: [], estudo: null, lang: null }],
  ];
  for (const [hash, expected] of cases) assert.deepEqual(PageLink.parse(hash), expected, hash);
});
