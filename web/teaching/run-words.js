// What the page says beside a run, from the state: the explanation of its
// stop, or whether it converged, and decimal commas in the case's text; and
// a volume's row of the coefficient table, as the report wrote it.
"use strict";

const RunWords = (() => {
  const names = ["N", "Re", "beta", "itmax"];

  // The first item of a line of the case's text, where the reader stopped.
  function itemAt(text, line) {
    const record = text.split("\n")[line - 1];
    return record === undefined ? undefined : record.trim().split(/[ \t]/)[0];
  }

  function lines(state) {
    const { shown, language } = state;
    const out = [];
    if (shown && shown.result.exitStatus !== 0) {
      const found = FailureFrame.find(Windows1252.decode(shown.result.standardError), FAILURE_TABLE);
      if (found) {
        const values = Object.fromEntries(names.map((name, k) => [name, shown.values[k]]));
        const reading = state.reading && PageState.sameBytes(state.reading.dados, shown.dados) ? state.reading : null;
        const failure = reading && reading.failure;
        const read = failure ? { name: names[failure.place], line: failure.line, text: failure.line ? itemAt(state.text, failure.line) : undefined } : {};
        const history = shown.digest && shown.digest.history;
        const records = !history ? 0 : history.decimated ? history.count : history.change.length;
        out.push(Explanation.failure(found.entry, { values, read, records }, language));
      }
    } else if (shown && shown.digest && shown.digest.history) {
      // Of a history drawn by columns the page knows the last change only.
      const { history } = shown.digest;
      const note = Explanation.convergence(history.decimated ? { change: [history.lastChange] } : history, language);
      if (note) out.push(note);
    }
    out.push(...Explanation.decimalComma(state.text, language));
    return out;
  }

  // The header and row `volume` of the report's coefficient table, or null.
  function coefficientRow(shown, volume) {
    const saida = shown.result.files["saida.txt"];
    if (!saida) return null;
    const report = Windows1252.decode(saida).split("\r\n");
    const header = report.findIndex((line) => line.includes("aw(i)"));
    const row = header < 0 ? undefined : report[header + volume];
    if (row === undefined || row.trim().split(/\s+/)[0] !== String(volume)) return null;
    return `${report[header]}\n${row}`;
  }

  return { lines, coefficientRow };
})();
