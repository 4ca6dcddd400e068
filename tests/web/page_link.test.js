// The page's link: the case's bytes exactly as links have carried them, the
// pinned cases, the study's grids and the language, unknown keys passed over.
"use strict";

const { test } = require("node:test");
const assert = require("node:assert/strict");
const PageLink = require("../../web/page-link.js");

const everyByte = Uint8Array.from({ length: 256 }, (_, k) => k);

// Every byte as the links made before pinned runs wrote it.
const everyByteLink = "#dados=%00%01%02%03%04%05%06%07%08%09%0A%0B%0C%0D%0E%0F%10%11%12%13%14%15%16%17%18%19%1A%1B%1C%1D%1E%1F%20%21%22%23%24%25%26%27%28%29%2A%2B%2C-.%2F0123456789%3A%3B%3C%3D%3E%3F%40ABCDEFGHIJKLMNOPQRSTUVWXYZ%5B%5C%5D%5E_%60abcdefghijklmnopqrstuvwxyz%7B%7C%7D~%7F%80%81%82%83%84%85%86%87%88%89%8A%8B%8C%8D%8E%8F%90%91%92%93%94%95%96%97%98%99%9A%9B%9C%9D%9E%9F%A0%A1%A2%A3%A4%A5%A6%A7%A8%A9%AA%AB%AC%AD%AE%AF%B0%B1%B2%B3%B4%B5%B6%B7%B8%B9%BA%BB%BC%BD%BE%BF%C0%C1%C2%C3%C4%C5%C6%C7%C8%C9%CA%CB%CC%CD%CE%CF%D0%D1%D2%D3%D4%D5%D6%D7%D8%D9%DA%DB%DC%DD%DE%DF%E0%E1%E2%E3%E4%E5%E6%E7%E8%E9%EA%EB%EC%ED%EE%EF%F0%F1%F2%F3%F4%F5%F6%F7%F8%F9%FA%FB%FC%FD%FE%FF";

test("a case alone is written as the links made before pinned runs", () => {
  const cases = [
    [everyByte, everyByteLink],
    [Uint8Array.of(0x35, 0x32, 0x20, 0x0d, 0x0a, 0xe9, 0x2e), "#dados=52%20%0D%0A%E9."],
    [new Uint8Array(0), "#dados="],
  ];
  for (const [bytes, hash] of cases) {
    assert.equal(PageLink.hash({ dados: bytes }), hash);
    assert.equal(PageLink.hash({ dados: bytes, fixar: [], estudo: [], lang: "pt" }), hash);
    assert.deepEqual(PageLink.parse(hash).dados, bytes);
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
    ["#dados=52%0A10.0", { dados: Uint8Array.of(0x35, 0x32, 0x0a, 0x31, 0x30, 0x2e, 0x30), fixar: [], estudo: null, lang: null }],
    ["#dados=%e9%E9&fixar=%zz%4", { dados: Uint8Array.of(0xe9, 0xe9), fixar: [Uint8Array.of(0x25, 0x7a, 0x7a, 0x25, 0x34)], estudo: null, lang: null }],
    ["#dado=1", { dados: null, fixar: [], estudo: null, lang: null }],
    ["#lang=en&dados=21&tema=escuro&x&fixar=", { dados: Uint8Array.of(0x32, 0x31), fixar: [new Uint8Array(0)], estudo: null, lang: "en" }],
    ["#dados=%c3%A9é%2&lang=fr", { dados: Uint8Array.of(0xc3, 0xa9, 0xc3, 0xa9, 0x25, 0x32), fixar: [], estudo: null, lang: null }],
    ["#dados=1&dados=2&estudo=10,20&estudo=5", { dados: Uint8Array.of(0x31), fixar: [], estudo: [10, 20], lang: null }],
    ["#estudo=10,0,40", { dados: null, fixar: [], estudo: null, lang: null }],
    ["#estudo=10,,40", { dados: null, fixar: [], estudo: null, lang: null }],
    ["#estudo=-10", { dados: null, fixar: [], estudo: null, lang: null }],
  ];
  for (const [hash, expected] of cases) assert.deepEqual(PageLink.parse(hash), expected, hash);
});
