// Reads the numbers back out of the result files, in the worker, so that the
// page gets columns of numbers, or their least and greatest per pixel column
// (Decimation), and the report's line starts instead of megabytes of text to
// go through.
"use strict";

const ResultFiles = (() => {
  // Points drawn one by one up to this many; more only blacken the curve.
  const maxMarkers = 1500;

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

  // The profile for a plot `columns` pixels wide: every point, or beyond
  // maxMarkers the velocities' least and greatest per column of x in [0, 1],
  // and so the error u - ua and its magnitude (zeros left out, as a log
  // scale has no place for them).
  function profileToDraw(bytes, columns) {
    const { x, u, ua } = profile(bytes);
    if (x.length <= maxMarkers) return { x, u, ua };
    const error = new Float64Array(x.length);
    for (let k = 0; k < x.length; k++) error[k] = u[k] - ua[k];
    const magnitude = error.map(Math.abs);
    return { decimated: true, count: x.length,
             u: Decimation.columns(x, u, 0, 1, columns), ua: Decimation.columns(x, ua, 0, 1, columns),
             error: Decimation.columns(x, error, 0, 1, columns),
             magnitude: Decimation.columns(x, magnitude, 0, 1, columns, (k) => magnitude[k] > 0) };
  }

  // The history likewise, its positive changes only (a log scale has no
  // place for zero), over the iterations it covers.
  function historyToDraw(bytes, columns) {
    const { it, change } = history(bytes);
    const positive = change.reduce((count, value) => count + (value > 0 ? 1 : 0), 0);
    if (positive <= maxMarkers) return { it, change };
    const first = it[0];
    const last = Math.max(it[it.length - 1], first + 1);
    return { decimated: true, count: it.length, positive, first, last, lastChange: change[change.length - 1],
             change: Decimation.columns(it, change, first, last, columns, (k) => change[k] > 0) };
  }

  // What the page draws of a run's files, for plots `columns` pixels wide;
  // absent files give nulls.
  function digest(files, columns) {
    const saida = files["saida.txt"];
    return {
      profile: files["u.dat"] ? profileToDraw(files["u.dat"], columns) : null,
      history: files["ucentral.dat"] ? historyToDraw(files["ucentral.dat"], columns) : null,
      reportLines: saida ? lineStarts(saida) : null,
      re: saida ? reynolds(saida) : NaN,
      normPerVolume: saida ? normPerVolume(saida) : null,
    };
  }

  return { parseReal, profile, history, lineStarts, reynolds, normPerVolume, digest };
})();

if (typeof module !== "undefined") module.exports = ResultFiles;
