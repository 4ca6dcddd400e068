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

  // Blanks as the pattern \s takes them, among Latin-1 bytes.
  const blank = new Uint8Array(256);
  for (const byte of [0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x20, 0xa0]) blank[byte] = 1;
  const powersOfTen = Array.from({ length: 23 }, (_, k) => Number(`1e${k}`)); // each exact
  const exactIntegers = 2 ** 53;
  const latin1 = new TextDecoder("latin1");

  function lineEnds(bytes) {
    let count = 0;
    for (let at = bytes.indexOf(0x0a); at >= 0; at = bytes.indexOf(0x0a, at + 1)) count++;
    return count;
  }

  const isDigit = (byte) => byte >= 0x30 && byte <= 0x39;

  // The field that starts at bytes[from], as parseReal reads its text, and
  // where it ends: { value, end }. A plain decimal or E field is read here
  // when one rounding gives its value: its digits an integer below 2^53,
  // times or over a power of ten up to 10^22, both exact (Clinger's fast
  // path); any other field goes to parseReal.
  const field = { value: 0, end: 0 };
  function readField(bytes, from) {
    let at = from;
    let byte = bytes[at];
    const negative = byte === 0x2d;
    if (negative || byte === 0x2b) byte = bytes[++at];
    let integer = 0;
    let digits = 0;
    let scale = 0;
    for (; isDigit(byte); byte = bytes[++at], digits++) integer = integer * 10 + (byte - 0x30);
    if (byte === 0x2e) {
      for (byte = bytes[++at]; isDigit(byte); byte = bytes[++at], digits++, scale--) integer = integer * 10 + (byte - 0x30);
    }
    let exponent = 0;
    if (byte === 0x45 || byte === 0x65) {
      byte = bytes[++at];
      const down = byte === 0x2d;
      if (down || byte === 0x2b) byte = bytes[++at];
      let exponentDigits = 0;
      for (; isDigit(byte) && exponentDigits < 4; byte = bytes[++at], exponentDigits++) exponent = exponent * 10 + (byte - 0x30);
      if (exponentDigits === 0) digits = 0;
      if (down) exponent = -exponent;
    }
    const power = exponent + scale;
    if ((at === bytes.length || blank[byte]) && digits > 0 && integer < exactIntegers && power >= -22 && power <= 22) {
      const value = power < 0 ? integer / powersOfTen[-power] : integer * powersOfTen[power];
      field.value = negative ? -value : value;
      field.end = at;
      return field;
    }
    while (at < bytes.length && !blank[bytes[at]]) at++;
    field.value = parseReal(latin1.decode(bytes.subarray(from, at)));
    field.end = at;
    return field;
  }

  // The first `count` blank-separated fields of each line that is not
  // blank, as columns of numbers, read in one pass over the bytes.
  function columns(bytes, count) {
    const lines = lineEnds(bytes) + 1;
    const out = Array.from({ length: count }, () => new Float64Array(lines));
    let rows = 0;
    for (let start = 0; start <= bytes.length;) {
      let end = bytes.indexOf(0x0a, start);
      if (end < 0) end = bytes.length;
      let taken = 0;
      for (let at = start; taken < count;) {
        while (at < end && blank[bytes[at]]) at++;
        if (at === end) break;
        const { value, end: after } = readField(bytes, at);
        out[taken++][rows] = value;
        at = after;
      }
      if (taken > 0) {
        for (; taken < count; taken++) out[taken][rows] = NaN;
        rows++;
      }
      start = end + 1;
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

  // Where each line of the report starts, and one past its end: one pass,
  // into an array that doubles as it fills.
  function lineStarts(bytes) {
    let starts = new Uint32Array(1024);
    let count = 1;
    const add = (start) => {
      if (count === starts.length) {
        const grown = new Uint32Array(2 * count);
        grown.set(starts);
        starts = grown;
      }
      starts[count++] = start;
    };
    for (let at = bytes.indexOf(0x0a); at >= 0; at = bytes.indexOf(0x0a, at + 1)) add(at + 1);
    if (starts[count - 1] !== bytes.length) add(bytes.length);
    return starts.slice(0, count);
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
