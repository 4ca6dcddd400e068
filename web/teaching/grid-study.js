// The numbers of a grid study: each run's error and mean velocity as its
// report wrote them, the observed order between successive grids, and the
// Richardson extrapolate of the mean with Roache's grid convergence index.
"use strict";

const GridStudy = (() => {
  // Globals in the page, which is built flat; in Node, the source tree's files.
  const Files = typeof ResultFiles !== "undefined" ? ResultFiles : require("../runs/result-files.js");
  const l1Label = "Norma L1 / N:";
  const meanLabel = "Velocidade média numérica";
  const safetyFactor = 1.25; // Roache's, for a study of three grids or more

  // The value after a report line's label, as written ("" when absent).
  function reportValue(saidaText, label) {
    const line = saidaText.split("\r\n").find((record) => record.startsWith(label));
    return line === undefined ? "" : line.slice(line.indexOf(":", label.length - 1) + 1).trim();
  }

  // One run of the study: its grid and the two numbers its report gives.
  function row(realVolumes, saidaText) {
    const l1Text = reportValue(saidaText, l1Label);
    const meanText = reportValue(saidaText, meanLabel);
    return { realVolumes, l1Text, l1: Files.parseReal(l1Text), meanText, mean: Files.parseReal(meanText) };
  }

  // log(e_coarse / e_fine) / log(n_fine / n_coarse): log2 of the ratio when
  // the grid is doubled; null when either error is not positive.
  function observedOrder(coarse, fine) {
    if (!(coarse.l1 > 0 && fine.l1 > 0) || coarse.realVolumes === fine.realVolumes) return null;
    return Math.log(coarse.l1 / fine.l1) / Math.log(fine.realVolumes / coarse.realVolumes);
  }

  // rows sorted from the coarsest grid; each gains its order against the one before.
  function orders(rows) {
    return rows.map((r, k) => ({ ...r, order: k === 0 ? null : observedOrder(rows[k - 1], r) }));
  }

  // The apparent order of the mean from three grids whose refinement ratios
  // may differ: the root p of
  //   p ln r_mf + ln((r_cm^p - s) / (r_mf^p - s)) = ln|e_cm / e_mf|,
  // s the sign of e_cm / e_mf. The left side grows with p, so bisection finds
  // it; null when no order in (0, 16] fits, as when the changes grow.
  function apparentOrder(rCm, rMf, eCm, eMf) {
    const s = Math.sign(eCm / eMf);
    const target = Math.log(Math.abs(eCm / eMf));
    const side = (p) => p * Math.log(rMf) + Math.log((rCm ** p - s) / (rMf ** p - s)) - target;
    let low = 1e-6;
    let high = 16;
    if (!(side(low) < 0 && side(high) > 0)) return null;
    for (;;) {
      const middle = (low + high) / 2;
      if (middle === low || middle === high) return middle;
      if (side(middle) < 0) low = middle;
      else high = middle;
    }
  }

  // From the three finest grids: the apparent order, the extrapolated mean
  // and the fine-grid index as a fraction of the fine mean. Null when the
  // changes between the grids vanish and nothing can be extrapolated.
  function richardson(rows) {
    if (rows.length < 3) return null;
    const [coarse, medium, fine] = rows.slice(-3);
    const eCm = coarse.mean - medium.mean;
    const eMf = medium.mean - fine.mean;
    if (eCm === 0 || eMf === 0) return null;
    const rMf = fine.realVolumes / medium.realVolumes;
    const order = apparentOrder(medium.realVolumes / coarse.realVolumes, rMf, eCm, eMf);
    if (order === null) return null;
    const gain = rMf ** order - 1;
    return {
      order,
      extrapolated: fine.mean + (fine.mean - medium.mean) / gain,
      gci: (safetyFactor * Math.abs(eMf / fine.mean)) / gain,
    };
  }

  // The mean of the exact solution over [0, 1].
  function exactMean(re) {
    return 1 / re - 1 / Math.expm1(re);
  }

  // The study as CSV: one line per grid, numbers as the reports wrote them.
  function csv(rows) {
    const lines = ["N-2,L1/N,order,mean velocity"];
    for (const r of orders(rows)) {
      lines.push([r.realVolumes, r.l1Text, r.order === null ? "" : r.order.toFixed(3), r.meanText].join(","));
    }
    return lines.join("\r\n") + "\r\n";
  }

  return { row, orders, richardson, exactMean, csv, safetyFactor };
})();

if (typeof module !== "undefined") module.exports = GridStudy;
