// The four values of dados.txt as the fields see them: where each one stands
// in the text, what it reads as, and the text with one of them replaced. The
// run itself always goes to the program's own reader; this only keeps the
// fields and the text in step.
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

  // Each value is the first item of the next record that is not blank; it
  // ends at a blank, a tab, a comma, a slash or the end of the record.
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
        found.push({ start: lineStart + first, end: lineStart + first + length,
                     text: line.substr(first, length) });
      }
      lineStart = lineEnd + 1;
    }
    return found;
  }

  function parseInteger(item) {
    if (!/^[+-]?\d+$/.test(item)) return null;
    const value = Number(item);
    return value >= -2147483648 && value <= 2147483647 ? value : null;
  }

  function parseReal(item) {
    const match = /^([+-]?(?:\d+\.?\d*|\.\d+))(?:[eEdD]([+-]?\d+)|([+-]\d+))?$/.exec(item);
    if (!match) return null;
    const exponent = match[2] ?? match[3];
    const value = Number(exponent === undefined ? match[1] : `${match[1]}e${exponent}`);
    return Number.isFinite(value) ? value : null;
  }

  // The values that read as plain numbers, by name; the others are absent.
  function read(text) {
    const values = {};
    locate(text).forEach((item, index) => {
      const name = names[index];
      const value = integerParameters.has(name) ? parseInteger(item.text) : parseReal(item.text);
      if (value !== null) values[name] = value;
    });
    return values;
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

  return { names, read, format, template, withValue };
})();

if (typeof module !== "undefined") module.exports = DadosText;
