// The case in the page's address: "#dados=" followed by the percent-encoded
// bytes of dados.txt, so that a link carries the exact file.
"use strict";

const CaseLink = (() => {
  const prefix = "#dados=";

  function hash(bytes) {
    let text = prefix;
    for (const byte of bytes) {
      const character = String.fromCharCode(byte);
      text += /[A-Za-z0-9\-_.~]/.test(character)
        ? character : `%${byte.toString(16).toUpperCase().padStart(2, "0")}`;
    }
    return text;
  }

  // The bytes of the case in a hash, or null when the hash holds none. A
  // character typed into the address unescaped stands for its UTF-8 bytes.
  function bytes(hashText) {
    if (!hashText.startsWith(prefix)) return null;
    const text = hashText.slice(prefix.length);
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

  return { hash, bytes };
})();

if (typeof module !== "undefined") module.exports = CaseLink;
