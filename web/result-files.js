// Reads the numbers back out of the result files, in the worker, so that the
// page gets columns of numbers and the report's line starts instead of
// megabytes of text to go through.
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

  // The first `count` blank-separated fields of each line that is not
  // blank, as columns of numbers.
  function columns(bytes, count) {
    const lines = new TextDecoder("latin1").decode(bytes).split("\n");
    const out = Array.from({ length: count }, () => new Float64Array(lines.length));
    let rows = 0;
    for (const line of lines) {
      const fields = line.trim().split(/\s+/);
      if (fields[0] === "") continue;
      for (let c = 0; c < count; c++) out[c][rows] = parseReal(fields[c] ?? "");
      rows++;
    }
    return out.map((column) => column.slice(0, rows));
  }

  // u.dat: position, numerical and analytic velocity per volume.
  function profile(bytes) {
    const [x, u, ua] = columns(bytes, 3);
    return { x, u, ua };
  }

  // ucentral.dat: iteration number and change of the central velocity.
  function history(bytes) {
    const [it, change] = columns(bytes, 2);
    return { it, change };
  }

  // Where each line of the report starts, and one past its end.
  function lineStarts(bytes) {
    const starts = [0];
    for (let at = bytes.indexOf(0x0a); at >= 0; at = bytes.indexOf(0x0a, at + 1)) starts.push(at + 1);
    if (starts[starts.length - 1] !== bytes.length) starts.push(bytes.length);
    return Uint32Array.from(starts);
  }

  // Re as the report printed it: columns 1-18 of its seventh line.
  function reynolds(bytes) {
    const line = new TextDecoder("latin1").decode(bytes.subarray(0, 4096)).split("\r\n")[6];
    return line === undefined ? NaN : parseReal(line.slice(0, 18).trim());
  }

  // "Norma L1 / N" exactly as the report writes it, or null.
  function normPerVolume(bytes) {
    const tail = new TextDecoder("latin1").decode(bytes.subarray(Math.max(0, bytes.length - 512)));
    const match = /Norma L1 \/ N:\s+(\S+)/.exec(tail);
    return match ? match[1] : null;
  }

  // What the page draws of a run's files; absent files give nulls.
  function digest(files) {
    const saida = files["saida.txt"];
    return {
      profile: files["u.dat"] ? profile(files["u.dat"]) : null,
      history: files["ucentral.dat"] ? history(files["ucentral.dat"]) : null,
      reportLines: saida ? lineStarts(saida) : null,
      re: saida ? reynolds(saida) : NaN,
      normPerVolume: saida ? normPerVolume(saida) : null,
    };
  }

  return { parseReal, profile, history, lineStarts, reynolds, normPerVolume, digest };
})();

if (typeof module !== "undefined") module.exports = ResultFiles;
