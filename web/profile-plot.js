// The velocity profile: the numerical values of u.dat as points against the
// exact solution as a curve.
"use strict";

const ProfilePlot = (() => {
  const curveSamples = 400;

  // The exact solution, written with exp(Re·(x - 1)) for Re > 0 so that a
  // large Re does not overflow.
  function exact(x, re) {
    if (re === 0) return x;
    if (re > 0) return (Math.exp(re * (x - 1)) - Math.exp(-re)) / (1 - Math.exp(-re));
    return (Math.exp(re * x) - 1) / (Math.exp(re) - 1);
  }

  // The least and greatest of values, of columns' lows and highs where
  // decimated, into `range`.
  function widen(range, values) {
    for (const value of values) {
      if (value < range[0]) range[0] = value;
      if (value > range[1]) range[1] = value;
    }
  }

  // profile: u.dat as ResultFiles.digest gives it, or null; re: Re as the
  // report shows it (NaN when unknown: the curve then joins u.dat's analytic
  // values).
  function draw(svg, profile, re, texts) {
    if (!profile || (!profile.decimated && profile.x.length === 0)) {
      SvgPlot.message(svg, texts.noProfile);
      return;
    }
    const range = [0, 1];
    let curve;
    if (Number.isFinite(re)) {
      curve = Array.from({ length: curveSamples + 1 }, (_, k) => [k / curveSamples, exact(k / curveSamples, re)]);
    } else if (profile.decimated) {
      const { low, high } = profile.ua;
      curve = Array.from(low, (value, c) => [(c + 0.5) / low.length, (value + high[c]) / 2]).filter(([, y]) => Number.isFinite(y));
    } else {
      curve = Array.from(profile.x, (value, k) => [value, profile.ua[k]]);
    }
    widen(range, curve.map(([, y]) => y));
    if (profile.decimated) {
      widen(range, profile.u.low.filter(Number.isFinite));
      widen(range, profile.u.high.filter(Number.isFinite));
    } else {
      widen(range, profile.u);
    }
    const pad = (range[1] - range[0]) * 0.05;
    const plot = SvgPlot.frame(svg, { low: 0, high: 1, title: texts.position },
                               { low: range[0] - pad, high: range[1] + pad, title: texts.velocity });
    SvgPlot.element("path", { class: "exact-curve", d: SvgPlot.pathData(curve, plot.scaleX, plot.scaleY) }, plot.data);
    if (profile.decimated) SvgPlot.columnStrokes(plot, "numerical-points", profile.u);
    else SvgPlot.points(plot, "numerical-points", profile.x, profile.u, 3);
    legend(plot, [
      { kind: "curve", text: Number.isFinite(re) ? `${texts.exact} (Re = ${re})` : texts.exact },
      { kind: "point", text: profile.decimated ? `${texts.numerical} (${texts.perPixel})` : texts.numerical },
    ]);
  }

  function legend(plot, entries) {
    const box = SvgPlot.element("g", { class: "legend", transform: `translate(${plot.left + 12} ${plot.top + 12})` }, plot.data);
    SvgPlot.element("rect", { width: 250, height: 22 * entries.length + 8 }, box);
    entries.forEach((entry, k) => {
      const y = 18 + 22 * k;
      if (entry.kind === "curve") {
        SvgPlot.element("line", { class: "exact-curve", x1: 8, x2: 32, y1: y - 5, y2: y - 5 }, box);
      } else {
        SvgPlot.element("circle", { class: "legend-point", cx: 20, cy: y - 5, r: 3 }, box);
      }
      SvgPlot.element("text", { x: 40, y }, box).textContent = entry.text;
    });
  }

  return { draw, exact };
})();
