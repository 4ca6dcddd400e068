// The velocity profile: the numerical values of u.dat as points against the
// exact solution as a curve.
"use strict";

const ProfilePlot = (() => {
  // More markers than this only blacken the curve and slow the page.
  const maxMarkers = 1500;
  const curveSamples = 400;

  // The exact solution, written with exp(Re·(x - 1)) for Re > 0 so that a
  // large Re does not overflow.
  function exact(x, re) {
    if (re === 0) return x;
    if (re > 0) return (Math.exp(re * (x - 1)) - Math.exp(-re)) / (1 - Math.exp(-re));
    return (Math.exp(re * x) - 1) / (Math.exp(re) - 1);
  }

  // profile: { x, u, ua } columns of u.dat, or null; re: Re as the report
  // shows it (NaN when unknown: the curve then joins u.dat's analytic values).
  function draw(svg, profile, re, texts) {
    if (!profile || profile.x.length === 0) {
      SvgPlot.message(svg, texts.noProfile);
      return;
    }
    const { x, u, ua } = profile;
    const curve = Number.isFinite(re)
      ? Array.from({ length: curveSamples + 1 }, (_, k) => [k / curveSamples, exact(k / curveSamples, re)])
      : Array.from(x, (value, k) => [value, ua[k]]);
    let low = 0;
    let high = 1;
    for (const [, value] of curve) {
      if (value < low) low = value;
      if (value > high) high = value;
    }
    for (const value of u) {
      if (value < low) low = value;
      if (value > high) high = value;
    }
    const pad = (high - low) * 0.05;
    const plot = SvgPlot.frame(svg, { low: 0, high: 1, title: texts.position },
                               { low: low - pad, high: high + pad, title: texts.velocity });
    SvgPlot.element("path", { class: "exact-curve", d: SvgPlot.pathData(curve, plot.scaleX, plot.scaleY) }, plot.data);
    const decimated = SvgPlot.series(plot, "numerical-points", x, u, 3, maxMarkers);
    legend(plot, [
      { kind: "curve", text: Number.isFinite(re) ? `${texts.exact} (Re = ${re})` : texts.exact },
      { kind: "point", text: decimated ? `${texts.numerical} (${texts.perPixel})` : texts.numerical },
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
