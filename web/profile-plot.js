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

  // points: [{ x, u, ua }] from u.dat; re: Re as the report shows it (NaN
  // when unknown: the curve then joins the analytic values of u.dat).
  function draw(svg, points, re, texts) {
    if (points.length === 0) {
      SvgPlot.message(svg, texts.noProfile);
      return;
    }
    const curve = Number.isFinite(re)
      ? Array.from({ length: curveSamples + 1 }, (_, k) => [k / curveSamples, exact(k / curveSamples, re)])
      : points.map((p) => [p.x, p.ua]);
    let low = Math.min(0, ...curve.map((p) => p[1]));
    let high = Math.max(1, ...curve.map((p) => p[1]));
    for (const p of points) {
      if (p.u < low) low = p.u;
      if (p.u > high) high = p.u;
    }
    const pad = (high - low) * 0.05;
    const plot = SvgPlot.frame(svg, { low: 0, high: 1, title: texts.position },
                               { low: low - pad, high: high + pad, title: texts.velocity });
    SvgPlot.element("path", { class: "exact-curve", d: SvgPlot.pathData(curve, plot.scaleX, plot.scaleY) }, plot.data);
    const stride = SvgPlot.markers(plot, "numerical-points", points.map((p) => [p.x, p.u]), 3, maxMarkers);
    legend(plot, [
      { kind: "curve", text: Number.isFinite(re) ? `${texts.exact} (Re = ${re})` : texts.exact },
      { kind: "point", text: stride > 1 ? `${texts.numerical} (1 ${texts.every} ${stride})` : texts.numerical },
    ]);
  }

  function legend(plot, entries) {
    const box = SvgPlot.element("g", { class: "legend", transform: `translate(${plot.left + 12} ${plot.top + 12})` }, plot.data);
    SvgPlot.element("rect", { width: 230, height: 20 * entries.length + 8 }, box);
    entries.forEach((entry, k) => {
      const y = 16 + 20 * k;
      if (entry.kind === "curve") {
        SvgPlot.element("line", { class: "exact-curve", x1: 8, x2: 32, y1: y - 4, y2: y - 4 }, box);
      } else {
        SvgPlot.element("circle", { class: "legend-point", cx: 20, cy: y - 4, r: 3 }, box);
      }
      SvgPlot.element("text", { x: 40, y }, box).textContent = entry.text;
    });
  }

  return { draw, exact };
})();
