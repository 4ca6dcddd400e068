// The error of a run per volume, u - ua from u.dat: signed on a linear axis,
// where upwind's smeared layer and central's zigzag show, and its magnitude
// on a log axis, where the orders of the schemes show.
"use strict";

const ErrorSeries = (() => {
  // profile: u.dat's columns { x, u, ua }.
  function signed(profile) {
    return Array.from(profile.x, (x, i) => [x, profile.u[i] - profile.ua[i]]);
  }

  // The volumes where the error is not zero (the boundaries always are), and
  // how many were left out for being zero.
  function magnitude(profile) {
    const points = [];
    profile.x.forEach((x, i) => {
      const error = Math.abs(profile.u[i] - profile.ua[i]);
      if (error > 0) points.push([x, error]);
    });
    return { points, zeros: profile.x.length - points.length };
  }

  // The linear axis over every run's errors, zero always inside.
  function linearAxis(runs) {
    let low = 0;
    let high = 0;
    for (const run of runs) {
      for (const [, error] of run) {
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
    for (const run of runs) {
      for (const [, error] of run) {
        const exponent = Math.log10(error);
        if (exponent < low) low = exponent;
        if (exponent > high) high = exponent;
      }
    }
    if (low === Infinity) return null;
    low = Math.floor(low);
    high = Math.ceil(high);
    return { low, high: high === low ? low + 1 : high };
  }

  return { signed, magnitude, linearAxis, logAxis };
})();

if (typeof module !== "undefined") module.exports = ErrorSeries;
