// The error of a run per volume, u - ua from u.dat: signed on a linear axis,
// where upwind's smeared layer and central's zigzag show, and its magnitude
// on a log axis, where the orders of the schemes show. Columns in, columns
// out, so that a run of a million volumes costs no object per point.
"use strict";

const ErrorSeries = (() => {
  // profile: u.dat's columns { x, u, ua }.
  function signed(profile) {
    const e = new Float64Array(profile.x.length);
    for (let i = 0; i < e.length; i++) e[i] = profile.u[i] - profile.ua[i];
    return { x: profile.x, e };
  }

  // The volumes where the error is not zero (the boundaries always are), and
  // how many were left out for being zero.
  function magnitude(profile) {
    const x = [];
    const e = [];
    for (let i = 0; i < profile.x.length; i++) {
      const error = Math.abs(profile.u[i] - profile.ua[i]);
      if (error > 0) {
        x.push(profile.x[i]);
        e.push(error);
      }
    }
    return { x: Float64Array.from(x), e: Float64Array.from(e), zeros: profile.x.length - x.length };
  }

  // The linear axis over every run's errors, zero always inside.
  function linearAxis(runs) {
    let low = 0;
    let high = 0;
    for (const { e } of runs) {
      for (const error of e) {
        if (error < low) low = error;
        if (error > high) high = error;
      }
    }
    if (low === high) return { low: -1, high: 1 };
    const pad = (high - low) * 0.05;
    return { low: low - pad, high: high + pad };
  }

  // The log axis as whole exponents of ten around every run's magnitudes;
  // null when no run has a non-zero error.
  function logAxis(runs) {
    let low = Infinity;
    let high = -Infinity;
    for (const { e } of runs) {
      for (const error of e) {
        if (error < low) low = error;
        if (error > high) high = error;
      }
    }
    if (low === Infinity) return null;
    low = Math.floor(Math.log10(low));
    high = Math.ceil(Math.log10(high));
    return { low, high: high === low ? low + 1 : high };
  }

  return { signed, magnitude, linearAxis, logAxis };
})();

if (typeof module !== "undefined") module.exports = ErrorSeries;
