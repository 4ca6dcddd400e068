// The page's address holds everything needed to show the same page again:
//   #dados=<bytes>&fixar=<bytes>&fixar=<bytes>&estudo=10,20,40&lang=en
// Each <bytes> is a dados.txt, percent-encoded byte for byte, so that a link
// carries the exact files. Keys the page does not know are passed over.
"use strict";

const PageLink = (() => {
  const unreserved = /[A-Za-z0-9\-_.~]/;
  const languages = new Set(["pt", "en"]);

  function encodeBytes(bytes) {
    let text = "";
    for (const byte of bytes) {
      const character = String.fromCharCode(byte);
      text += unreserved.test(character)
        ? character : `%${byte.toString(16).toUpperCase().padStart(2, "0")}`;
    }
    return text;
  }

  // A character typed into the address unescaped stands for its UTF-8 bytes.
  function decodeBytes(text) {
    const out = [];
    for (let i = 0; i < text.length; i++) {
      if (text[i] === "%" && /^[0-9A-Fa-f]{2}$/.test(text.substr(i + 1, 2))) {
        out.push(parseInt(text.substr(i + 1, 2), 16));
        i += 2;
      } else {
        const code = text.codePointAt(i);
        if (code > 0xffff) i++;
        out.push(...new TextEncoder().encode(String.fromCodePoint(code)));
      }
    }
    return Uint8Array.from(out);
  }

  // link: { dados, fixar: [bytes], estudo: [real volumes], lang }; the
  // Portuguese page, the program's language, leaves lang out.
  function hash(link) {
    const parts = [`dados=${encodeBytes(link.dados)}`];
    for (const pinned of link.fixar ?? []) parts.push(`fixar=${encodeBytes(pinned)}`);
    if (link.estudo && link.estudo.length > 0) parts.push(`estudo=${link.estudo.join(",")}`);
    if (link.lang && link.lang !== "pt") parts.push(`lang=${link.lang}`);
    return `#${parts.join("&")}`;
  }

  // The grids of a study: positive whole numbers; null when any is not one.
  function grids(text) {
    const items = text.split(",");
    if (!items.every((item) => /^[1-9]\d{0,8}$/.test(item))) return null;
    return items.map(Number);
  }

  // What a hash holds: dados (null when absent), the pinned cases, the
  // study's grids (null when absent or unreadable) and the language (null
  // when absent or unknown). Of a repeated dados or estudo the first counts.
  function parse(hashText) {
    const link = { dados: null, fixar: [], estudo: null, lang: null };
    let estudoSeen = false;
    const text = hashText.startsWith("#") ? hashText.slice(1) : hashText;
    for (const part of text.split("&")) {
      const equals = part.indexOf("=");
      if (equals < 0) continue;
      const key = part.slice(0, equals);
      const value = part.slice(equals + 1);
      if (key === "dados" && link.dados === null) link.dados = decodeBytes(value);
      else if (key === "fixar") link.fixar.push(decodeBytes(value));
      else if (key === "estudo" && !estudoSeen) {
        estudoSeen = true;
        link.estudo = grids(value);
      }
      else if (key === "lang" && languages.has(value)) link.lang = value;
    }
    return link;
  }

  return { hash, parse, grids };
})();

if (typeof module !== "undefined") module.exports = PageLink;
