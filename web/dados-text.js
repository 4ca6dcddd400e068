// Where the four values of dados.txt stand in its text, and the text with one
// of them replaced, so that a field or a slider can change its value and keep
// the rest of the file. What a value reads as is the program's own reader's
// business (readBurgersParameters), never this file's.
"use strict";

const DadosText = (() => {
  const names = ["N", "Re", "beta", "itmax"];
  const integerParameters = new Set(["N", "itmax"]);
  const labels = {
    N: "N      numero de volumes de controle (reais + dois ficticios)",
    Re: "Re     numero de Reynolds",
    beta: "beta   0.0 = UDS (upwind), 1.0 = CDS (central)",
    itmax: "itmax  numero de iteracoes",
  };

  // Each value is read by a READ of its own, so it is the first item of the
  // next record that is not blank; it ends at a blank, a tab, a comma, a
  // slash or the end of the record.
  function locate(text) {
    const found = [];
    let lineStart = 0;
    while (found.length < names.length && lineStart <= text.length) {
      let lineEnd = text.indexOf("\n", lineStart);
      if (lineEnd < 0) lineEnd = text.length;
      const line = text.slice(lineStart, lineEnd).replace(/\r$/, "");
      const first = line.search(/[^ \t]/);
      if (first >= 0) {
        const length = line.slice(first).search(/[ \t,/]|$/);
        found.push({ start: lineStart + first, end: lineStart + first + length });
      }
      lineStart = lineEnd + 1;
    }
    return found;
  }

  // How a field's number is written: reals always with a decimal point, so
  // that the text looks like what a student would type.
  function format(name, value) {
    if (integerParameters.has(name)) return String(Math.trunc(value));
    const text = String(value);
    return /[.e]/.test(text) ? text : `${text}.0`;
  }

  function template(values) {
    return names.map((name) => `${format(name, values[name]).padEnd(8)} ${labels[name]}`)
      .join("\n") + "\n";
  }

  // The text with one value replaced, the rest of its line kept. A text that
  // holds fewer than four values is written anew from `values`.
  function withValue(text, name, value, values) {
    const items = locate(text);
    if (items.length < names.length) return template({ ...values, [name]: value });
    const item = items[names.indexOf(name)];
    return text.slice(0, item.start) + format(name, value) + text.slice(item.end);
  }

  return { names, format, template, withValue };
})();

if (typeof module !== "undefined") module.exports = DadosText;
