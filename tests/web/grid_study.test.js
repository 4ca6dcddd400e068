// The grid study's numbers: against tools/convergence on the same runs of the
// console program, and the extrapolation against computations written here.
"use strict";

const { test } = require("node:test");
const assert = require("node:assert/strict");
const path = require("node:path");
const { spawnSync } = require("node:child_process");
const GridStudy = require("../../web/teaching/grid-study.js");
const Windows1252 = require("../../web/runs/windows-1252.js");
const { runNative } = require("./native-run.js");

const repository = path.resolve(__dirname, "../..");
const grids = [10, 20, 40, 80, 160, 320];

function study(re, beta, itmax) {
  return GridStudy.orders(grids.map((n) => {
    const run = runNative(Buffer.from(`${n + 2}\r\n${re}\r\n${beta}\r\n${itmax}\r\n`));
    assert.equal(run.exitStatus, 0);
    return GridStudy.row(n, Windows1252.decode(run.files["saida.txt"]));
  }));
}

// tools/convergence's table: per beta, the rows [N-2, L1/N, order] as printed.
function convergenceTable(re, betas, itmax) {
  const child = spawnSync("python3", [
    path.join(repository, "tools/convergence"), "--no-plot", "--re", String(re),
    "--beta", betas.join(","), "--itmax", String(itmax), "--grids", grids.join(","),
    "--executable", path.join(repository, "build/burgers"),
  ], { encoding: "utf8" });
  assert.equal(child.status, 0, child.stderr);
  const tables = child.stdout.split(/\n\n/).filter((block) => block.trim() !== "");
  return tables.map((block) => block.split("\n").slice(2).filter((line) => line.trim() !== "")
    .map((line) => line.trim().split(/\s+/).slice(0, 3)));
}

test("the study's errors and orders are tools/convergence's, for upwind and central", () => {
  const betas = ["0.0", "1.0"];
  const tables = convergenceTable(10, betas, 200);
  assert.equal(tables.length, betas.length);
  betas.forEach((beta, k) => {
    const rows = study("10.0", beta, 200);
    assert.equal(rows.length, tables[k].length);
    rows.forEach((row, i) => {
      const [grid, l1, order] = tables[k][i];
      assert.equal(String(row.realVolumes), grid);
      assert.match(row.l1Text, /^\d\.\d{15}E[+-]\d\d$/);
      assert.equal(row.l1, Number(l1));
      assert.equal(row.order === null ? "-" : row.order.toFixed(3), order, `beta ${beta}, N-2 = ${grid}`);
    });
  });
});

test("the grid convergence index of the mean, from the three finest reports", () => {
  const rows = study("10.0", "1.0", 200);
  // The three finest reports' mean velocities, read here on their own.
  const means = rows.slice(-3).map((row) => row.meanText).map(Number);
  const [coarse, medium, fine] = means;
  const p = Math.log2((coarse - medium) / (medium - fine));
  const expected = {
    order: p,
    extrapolated: fine + (fine - medium) / (2 ** p - 1),
    gci: 1.25 * Math.abs((medium - fine) / fine) / (2 ** p - 1),
  };
  const result = GridStudy.richardson(rows);
  for (const key of Object.keys(expected)) {
    assert.ok(Math.abs(result[key] - expected[key]) <= 1e-12 * Math.abs(expected[key]), `${key}: ${result[key]} vs ${expected[key]}`);
  }
  // Central differences converge at second order, and the estimate lies
  // within the index of the exact mean.
  assert.ok(Math.abs(result.order - 2) < 0.05, String(result.order));
  const exact = GridStudy.exactMean(10);
  assert.ok(Math.abs(fine - exact) <= result.gci * Math.abs(fine), `${fine} vs ${exact}`);
});

test("grids refined by unequal ratios recover a known power law", () => {
  // mean(n) = m0 + C n^-p exactly, on 10, 30, 45 volumes.
  for (const [m0, C, p] of [[0.1, 0.7, 1.7], [0.5, -2, 1], [-1, 0.03, 2.5]]) {
    const rows = [10, 30, 45].map((n) => ({ realVolumes: n, mean: m0 + C * n ** -p }));
    const result = GridStudy.richardson(rows);
    assert.ok(Math.abs(result.order - p) < 1e-8, `${result.order} vs ${p}`);
    assert.ok(Math.abs(result.extrapolated - m0) < 1e-9 * Math.max(1, Math.abs(m0)), `${result.extrapolated} vs ${m0}`);
  }
});

test("nothing is extrapolated from fewer than three grids or from unchanged means", () => {
  const rows = [10, 20, 40].map((n) => ({ realVolumes: n, mean: 0.25 }));
  assert.equal(GridStudy.richardson(rows), null);
  assert.equal(GridStudy.richardson(rows.slice(1)), null);
});

test("the exact mean is the integral of the exact solution", () => {
  for (const re of [0.5, 1, 10, 50, -3]) {
    // Simpson's rule on ua(x) = (e^(Re x) - 1) / (e^Re - 1).
    const n = 20000;
    const ua = (x) => Math.expm1(re * x) / Math.expm1(re);
    let sum = ua(0) + ua(1);
    for (let k = 1; k < n; k++) sum += (k % 2 ? 4 : 2) * ua(k / n);
    const integral = sum / (3 * n);
    assert.ok(Math.abs(GridStudy.exactMean(re) - integral) < 1e-10, `Re = ${re}`);
  }
});

test("the study's CSV keeps the reports' numbers as written", () => {
  const rows = [
    { realVolumes: 10, l1Text: "4.841321902358662E-02", l1: 4.841321902358662e-2, meanText: "1.0E-01", mean: 0.1 },
    { realVolumes: 20, l1Text: "9.887998165613466E-03", l1: 9.887998165613466e-3, meanText: "1.1E-01", mean: 0.11 },
  ];
  assert.equal(GridStudy.csv(rows),
    "N-2,L1/N,order,mean velocity\r\n10,4.841321902358662E-02,,1.0E-01\r\n20,9.887998165613466E-03,2.292,1.1E-01\r\n");
});
