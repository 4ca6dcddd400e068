// Reads the numbers back out of the result files for the plots.
"use strict";

const ResultFiles = (() => {
  // A field in E format; a three-digit exponent drops the letter
  // ("1.000000000000000-120").
  function parseReal(field) {
    const plain = field === "" ? NaN : Number(field);
    if (!Number.isNaN(plain)) return plain;
    const match = /^([+-]?\d*\.\d*)(?:[eE]([+-]?\d+)|([+-]\d{3}))$/.exec(field);
    return match ? Number(`${match[1]}e${match[2] ?? match[3]}`) : NaN;
  }

  // The lines of an ASCII file as arrays of blank-separated fields.
  function rows(bytes) {
    const text = new TextDecoder("latin1").decode(bytes);
    return text.split("\n").map((line) => line.trim()).filter((line) => line !== "")
      .map((line) => line.split(/\s+/));
  }

  // u.dat: position, numerical and analytic velocity per volume.
  function profile(bytes) {
    return rows(bytes).map(([x, u, ua]) => ({ x: parseReal(x), u: parseReal(u), ua: parseReal(ua) }));
  }

  // ucentral.dat: iteration number and change of the central velocity.
  function history(bytes) {
    return rows(bytes).map(([it, change]) => ({ it: Number(it), change: parseReal(change) }));
  }

  // Re as the report printed it: columns 1-18 of its seventh line.
  function reynolds(bytes) {
    const line = new TextDecoder("latin1").decode(bytes.subarray(0, 4096)).split("\r\n")[6];
    return line === undefined ? NaN : parseReal(line.slice(0, 18).trim());
  }

  return { parseReal, profile, history, reynolds };
})();

if (typeof module !== "undefined") module.exports = ResultFiles;
