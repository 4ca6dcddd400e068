// What the page says about a case beside the program's own output: why a run
// stopped and what to change, what the cell Péclet number means for the
// chosen scheme, whether the iterations converged, and a decimal comma.
"use strict";

const Explanation = (() => {
  const Words = typeof ExplanationTexts !== "undefined" ? ExplanationTexts : require("./explanation-texts.js");
  const tolerance = 1e-6;
  // Below this a change is round-off of values near 1, and its ups and downs
  // are noise, not growth.
  const roundOff = 1e-12;

  // entry: the failure's row of the program's table; context as in
  // explanation-texts.js. Failures that only the page itself could cause are
  // explained by their kind.
  function failure(entry, context, lang) {
    const words = Words[lang];
    const explain = words[entry.name] ?? words[entry.kind] ?? words.Write;
    return explain({ values: {}, read: {}, records: 0, ...context });
  }

  // The phrase after the cell Péclet number Re/(N − 2): upwind never
  // oscillates, central does past 2.
  function peclet(beta, number, lang) {
    const words = Words[lang];
    if (beta === 0) return words.pecletUpwind;
    return Math.abs(number) > 2 ? words.pecletAbove : words.pecletBelow;
  }

  // history: ucentral.dat's columns { it, change }. Null when the run
  // converged: its last change at most 1e-6 and not growing over the last
  // ten iterations.
  function convergence(history, lang) {
    const changes = history.change;
    if (changes.length === 0) return null;
    const last = changes[changes.length - 1];
    const before = changes[Math.max(0, changes.length - 11)];
    const growing = changes.length > 1 && last > roundOff && last > before;
    if (last <= tolerance && !growing) return null;
    return Words[lang].notConverged(last.toExponential(2), growing);
  }

  // A value written with a decimal comma: the comma ends the value, so
  // "0,5" is read as 0. One note per such value, first item of a line.
  function decimalComma(dadosText, lang) {
    const notes = [];
    for (const line of dadosText.split("\n")) {
      const match = /^[ \t]*([+-]?\d+),(\d+)/.exec(line);
      if (match) {
        notes.push(Words[lang].decimalComma(`${match[1]},${match[2]}`, match[1], `${match[1]}.${match[2]}`));
      }
    }
    return notes;
  }

  return { failure, peclet, convergence, decimalComma };
})();

if (typeof module !== "undefined") module.exports = Explanation;
