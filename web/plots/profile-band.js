// The profile's vertical axis. A run that oscillates can reach hundreds while
// the exact solution stays in [0, 1]; the axis then keeps a band around it and
// draws the points beyond at its edge, marked as pointing out.
"use strict";

const ProfileBand = (() => {
  const band = { low: -0.5, high: 1.5 };
  const padding = 0.05; // of the range, above and below

  // values: every u and exact value to show; full: the whole range asked for.
  function axis(values, full) {
    let low = 0;
    let high = 1;
    for (const value of values) {
      if (value < low) low = value;
      if (value > high) high = value;
    }
    if (!full && (low < band.low || high > band.high)) return { ...band, clamped: true };
    const pad = (high - low) * padding;
    return { low: low - pad, high: high + pad, clamped: false };
  }

  // points: [[x, u]]; each placed inside the axis, with out = -1 below it,
  // 1 above it and 0 inside.
  function place(points, range) {
    return points.map(([x, u]) => {
      if (u < range.low) return { x, y: range.low, out: -1 };
      if (u > range.high) return { x, y: range.high, out: 1 };
      return { x, y: u, out: 0 };
    });
  }

  return { band, axis, place };
})();

if (typeof module !== "undefined") module.exports = ProfileBand;
