// Text <-> Windows-1252 bytes, the page's one codec. The program reads and
// writes single bytes, so the page turns the editor's text into exactly
// those bytes and every file and frame back into text.
"use strict";

const Windows1252 = (() => {
  // Bytes 0x80-0x9F that are not the C1 controls of the same number.
  const high = {
    0x80: 0x20ac, 0x82: 0x201a, 0x83: 0x0192, 0x84: 0x201e, 0x85: 0x2026, 0x86: 0x2020,
    0x87: 0x2021, 0x88: 0x02c6, 0x89: 0x2030, 0x8a: 0x0160, 0x8b: 0x2039, 0x8c: 0x0152,
    0x8e: 0x017d, 0x91: 0x2018, 0x92: 0x2019, 0x93: 0x201c, 0x94: 0x201d, 0x95: 0x2022,
    0x96: 0x2013, 0x97: 0x2014, 0x98: 0x02dc, 0x99: 0x2122, 0x9a: 0x0161, 0x9b: 0x203a,
    0x9c: 0x0153, 0x9e: 0x017e, 0x9f: 0x0178,
  };
  // The five unassigned bytes stand for the control of the same number, so
  // that any file survives a round trip through the editor.
  const toCode = Uint16Array.from({ length: 256 }, (_, byte) => high[byte] ?? byte);
  const toByte = new Map(Array.from(toCode, (code, byte) => [code, byte]));
  const replacement = 0x3f; // "?", for characters the code page lacks

  function encode(text) {
    const bytes = new Uint8Array(text.length);
    let length = 0;
    for (const character of text) {
      bytes[length++] = toByte.get(character.codePointAt(0)) ?? replacement;
    }
    return bytes.slice(0, length);
  }

  // In chunks, so that a report of megabytes neither builds a string a
  // character at a time nor passes too many arguments at once.
  function decode(bytes) {
    const chunk = 8192;
    const codes = new Uint16Array(Math.min(chunk, bytes.length));
    const parts = [];
    for (let start = 0; start < bytes.length; start += chunk) {
      const end = Math.min(start + chunk, bytes.length);
      for (let i = start; i < end; i++) codes[i - start] = toCode[bytes[i]];
      parts.push(String.fromCharCode.apply(null, codes.subarray(0, end - start)));
    }
    return parts.join("");
  }

  return { encode, decode };
})();

if (typeof module !== "undefined") module.exports = Windows1252;
