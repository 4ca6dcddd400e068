// Cases made from the current one: the two of a preset, each grid of a
// study, and the values a run's report states, which label a pinned run.
"use strict";

const CaseVariants = (() => {
  // Globals in the page, which is built flat; in Node, the source tree's files.
  const Dados = typeof DadosText !== "undefined" ? DadosText : require("../dados-text.js");
  const Files = typeof ResultFiles !== "undefined" ? ResultFiles : require("../runs/result-files.js");
  const Codec = typeof Windows1252 !== "undefined" ? Windows1252 : require("../runs/windows-1252.js");

  // The case's text with one value changed, as the fields change it.
  const changed = (text, values, name, value) => Dados.withValue(text, name, value, values);

  // "UDS × CDS": the case with beta 0 and with beta 1.
  function schemes(text, values) {
    return [changed(text, values, "beta", 0), changed(text, values, "beta", 1)];
  }

  // "malha ÷2 / ×2": the real volumes N − 2 halved (at least one) and doubled.
  function grids(text, values) {
    const real = values.N - 2;
    return [changed(text, values, "N", Math.max(1, Math.round(real / 2)) + 2), changed(text, values, "N", 2 * real + 2)];
  }

  // dados.txt of one grid of a study: the case's Re, beta and itmax.
  function study(realVolumes, values) {
    const real = (name) => Dados.format(name, values[name]);
    return Codec.encode(`${realVolumes + 2}\r\n${real("Re")}\r\n${real("beta")}\r\n${values.itmax}\r\n`);
  }

  // N, Re, beta and itmax as a report's "Dados de entrada" states them.
  function reported(headText) {
    const values = {};
    for (const line of headText.split("\r\n")) {
      const match = /^\s*(\S+)\s+= (N|Re|beta|itmax)\s*:/.exec(line);
      if (match && !(match[2] in values)) values[match[2]] = Files.parseReal(match[1]);
    }
    return values;
  }

  return { schemes, grids, study, reported };
})();

if (typeof module !== "undefined") module.exports = CaseVariants;
