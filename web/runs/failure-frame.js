// Which failure of the program's table a run's standard error shows. The
// frame is an empty line, "run-time error ", the letter and number, the
// statement word with the file for input and output, then "- " and the text.
"use strict";

const FailureFrame = (() => {
  const frame = /\r\nrun-time error ([FM])(\d{4})(?:: (CLOSE|WRITE|OPEN|READ)\(([^)]*)\)|: (MATH))?\r\n(?:- ([^\r\n]*)\r\n)?/;

  // table: the program's rows { name, kind, number, text }. Returns
  // { entry, unit } or null when the text holds no frame of the table.
  function find(standardErrorText, table) {
    const match = frame.exec(standardErrorText);
    if (!match) return null;
    const [, letter, digits, word, unit, math, text] = match;
    const kind = math ? "Math" : word ? word[0] + word.slice(1).toLowerCase() : "Allocation";
    if ((letter === "M") !== (kind === "Math")) return null;
    const entry = table.find((row) => row.kind === kind && row.number === Number(digits)
                                      && row.text === (text ?? ""));
    return entry ? { entry, unit: unit ?? null } : null;
  }

  return { find };
})();

if (typeof module !== "undefined") module.exports = FailureFrame;
