// u.dat and ucentral.dat read here on their own, as columns of numbers, so
// that the tests do not lean on the page's reader of the same files.
"use strict";

function columns(bytes, count) {
  const rows = Buffer.from(bytes).toString("latin1").split("\n").map((line) => line.trim())
    .filter((line) => line !== "").map((line) => line.split(/\s+/)
      .map((field) => Number(field.replace(/(\d)([+-]\d{3})$/, "$1E$2"))));
  return Array.from({ length: count }, (_, c) => Float64Array.from(rows, (row) => row[c]));
}

function profile(bytes) {
  const [x, u, ua] = columns(bytes, 3);
  return { x, u, ua };
}

function history(bytes) {
  const [it, change] = columns(bytes, 2);
  return { it, change };
}

module.exports = { profile, history };
