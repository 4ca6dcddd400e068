// The plots' geometry without a browser: the error view against the
// program's own report, the profile's band, and the runs' styles.
"use strict";

const { test } = require("node:test");
const assert = require("node:assert/strict");
const ErrorSeries = require("../../web/plots/error-series.js");
const ProfileBand = require("../../web/plots/profile-band.js");
const SeriesStyle = require("../../web/plots/series-style.js");
const ResultColumns = require("./result-columns.js");
const { runNative } = require("./native-run.js");

function run(dados) {
  const result = runNative(Buffer.from(dados));
  assert.equal(result.exitStatus, 0);
  return result.files;
}

// The report's table of solutions, one row per volume: its last column is ua - u.
function reportErrors(saida) {
  const lines = saida.toString("latin1").split("\r\n");
  const rows = [];
  for (let k = lines.findIndex((line) => line.includes("Erro num")) + 1; /^ +\d+ /.test(lines[k]); k++) {
    rows.push(Number(lines[k].trim().split(/\s+/)[4].replace(/(\d)([+-]\d{3})$/, "$1E$2")));
  }
  return rows;
}

test("the error view shows u - ua per volume, as the report's table gives it", () => {
  for (const dados of ["12\r\n50.0\r\n1.0\r\n200\r\n", "12\r\n50.0\r\n0.0\r\n200\r\n", "52\r\n10.0\r\n0.5\r\n200\r\n"]) {
    const files = run(dados);
    const profile = ResultColumns.profile(files["u.dat"]);
    const signed = ErrorSeries.signed(profile);
    const expected = reportErrors(files["saida.txt"]);
    assert.equal(signed.e.length, expected.length);
    signed.e.forEach((error, i) => {
      assert.equal(signed.x[i], profile.x[i]);
      assert.ok(Math.abs(error + expected[i]) <= 1e-15 * Math.max(1, Math.abs(expected[i])), `${dados}: volume ${i + 1}`);
    });
    const magnitude = ErrorSeries.magnitude(profile);
    assert.equal(magnitude.zeros, expected.filter((e) => e === 0).length);
    assert.equal(magnitude.e.length + magnitude.zeros, expected.length);
    assert.ok(magnitude.zeros >= 2, "the boundary volumes are exact");
    const axis = ErrorSeries.logAxis([magnitude]);
    for (const error of magnitude.e) assert.ok(error > 0 && error >= 10 ** axis.low && error <= 10 ** axis.high);
    const linear = ErrorSeries.linearAxis([signed]);
    for (const error of signed.e) assert.ok(error > linear.low && error < linear.high);
  }
  const none = { x: new Float64Array(0), e: new Float64Array(0) };
  assert.equal(ErrorSeries.logAxis([none, none]), null);
});

test("an oscillating run keeps the band and marks the points beyond it; the switch shows them all", () => {
  const oscillating = ResultColumns.profile(run("12\r\n50.0\r\n1.0\r\n200\r\n")["u.dat"]);
  const values = Array.from(oscillating.u);
  const beyond = values.filter((u) => u < -0.5 || u > 1.5).length;
  assert.ok(Math.min(...values) < -100, "the case is the oscillating one");
  const banded = ProfileBand.axis(values, false);
  assert.deepEqual(banded, { low: -0.5, high: 1.5, clamped: true });
  const placed = ProfileBand.place(Array.from(oscillating.x, (x, i) => [x, oscillating.u[i]]), banded);
  assert.equal(placed.filter((p) => p.out !== 0).length, beyond);
  for (const p of placed) {
    assert.ok(p.y >= -0.5 && p.y <= 1.5);
    if (p.out === -1) assert.equal(p.y, -0.5);
    if (p.out === 1) assert.equal(p.y, 1.5);
  }
  const full = ProfileBand.axis(values, true);
  assert.equal(full.clamped, false);
  assert.ok(full.low < Math.min(...values) && full.high > 1);

  const smooth = Array.from(ResultColumns.profile(run("52\r\n10.0\r\n0.5\r\n200\r\n")["u.dat"]).u);
  const axis = ProfileBand.axis(smooth, false);
  assert.equal(axis.clamped, false);
  assert.ok(axis.low < 0 && axis.low > -0.1 && axis.high > 1 && axis.high < 1.1);
  assert.ok(ProfileBand.place(smooth.map((u, i) => [i, u]), axis).every((p) => p.out === 0));
});

test("every run's style differs in colour, marker and dash, each colour legible on white", () => {
  const { styles } = SeriesStyle;
  assert.ok(styles.length >= 7, "the current run and six pinned");
  for (const key of ["colour", "marker", "dash"]) {
    assert.equal(new Set(styles.map((s) => s[key])).size, styles.length, key);
  }
  // WCAG's contrast for graphics: at least 3 to 1 against the white plot.
  const channel = (hex) => {
    const c = parseInt(hex, 16) / 255;
    return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  };
  for (const { colour } of styles) {
    const [r, g, b] = [1, 3, 5].map((k) => channel(colour.slice(k, k + 2)));
    const luminance = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    assert.ok(1.05 / (luminance + 0.05) >= 3, colour);
  }
  for (const { marker } of styles) {
    const d = SeriesStyle.markerPath(marker, 100, 50, 4);
    assert.match(d, /^M[\d. MLAZ]+$/, marker);
    const numbers = d.replace(/A[\d. ]+? 0 1 0 /g, " ").match(/\d+\.\d+/g).map(Number);
    for (let k = 0; k + 1 < numbers.length; k += 2) {
      assert.ok(Math.abs(numbers[k] - 100) <= 6 && Math.abs(numbers[k + 1] - 50) <= 6, `${marker}: ${d}`);
    }
  }
});
