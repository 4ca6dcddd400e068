// The velocity profiles of every shown run, each joined by lines in its own
// colour, marker and dash, against the exact solution of each Re shown.
// Points beyond the band around the exact solution sit at its edge as marks
// pointing out, unless the full scale is asked for.
"use strict";

const ComparisonPlot = (() => {
  const maxMarkers = 1500; // per run: more only blacken the curve and slow the page
  const curveSamples = 400;

  // The exact solution, written with exp(Re·(x - 1)) for Re > 0 so that a
  // large Re does not overflow.
  function exact(x, re) {
    if (re === 0) return x;
    if (re > 0) return (Math.exp(re * (x - 1)) - Math.exp(-re)) / (1 - Math.exp(-re));
    return Math.expm1(re * x) / Math.expm1(re);
  }

  // An arrow at the band's edge, pointing the way the value went.
  function beyondMark(cx, cy, out) {
    const tip = cy - out * 9;
    return `M${cx.toFixed(2)} ${tip.toFixed(2)}L${(cx - 5).toFixed(2)} ${cy.toFixed(2)}L${(cx + 5).toFixed(2)} ${cy.toFixed(2)}Z`;
  }

  // A run's line and markers; the shown run's are the numerical points. Its
  // markers carry the volume's number, so that a click can show that
  // volume's row of the coefficient table. Beyond a few thousand points the
  // run is drawn at the resolution of the screen instead.
  function drawRun(plot, run, index, axis, columns) {
    const profile = run.profile;
    const { colour, dash, marker } = run.style;
    const className = index === 0 ? "numerical-points" : "run-points";
    const paint = (filled) => ({ stroke: colour, fill: filled ? colour : "none", "stroke-width": "1.5" });
    if (profile.decimated || profile.x.length > maxMarkers) {
      const { low, high } = profile.decimated ? profile.u : Decimation.columns(profile.x, profile.u, 0, 1, columns);
      let beyond = 0;
      const clamp = (value) => Math.min(axis.high, Math.max(axis.low, value));
      const clamped = { low: low.map(clamp), high: high.map(clamp) };
      low.forEach((value, c) => {
        if (value > high[c]) { // an empty column stays empty
          clamped.low[c] = Infinity;
          clamped.high[c] = -Infinity;
        } else if (value < axis.low || high[c] > axis.high) {
          beyond = null; // how many points a column holds is not known here
        }
      });
      SvgPlot.columnStrokes(plot, { class: className, "data-run": index }, clamped, paint(false));
      return { decimated: true, beyond };
    }
    const { x, u } = profile;
    const placed = ProfileBand.place(Array.from(x, (value, i) => [value, u[i]]), axis);
    const beyond = placed.filter((p) => p.out !== 0).length;
    SvgPlot.element("path", { class: "run-line", d: SvgPlot.pathData(placed.map((p) => [p.x, p.y]), plot.scaleX, plot.scaleY),
                              style: { ...paint(false), "stroke-dasharray": dash || "none" } }, plot.data);
    const group = SvgPlot.element("g", { class: className, "data-run": index }, plot.data);
    const filled = !SeriesStyle.stroked(marker);
    placed.forEach((p, i) => {
      const cx = plot.scaleX(p.x);
      const cy = plot.scaleY(p.y);
      if (p.out !== 0) {
        SvgPlot.element("path", { d: beyondMark(cx, cy, p.out), class: "beyond", "data-volume": i + 1, style: paint(true) }, group);
      } else if (marker === "circle") {
        SvgPlot.element("circle", { cx: cx.toFixed(2), cy: cy.toFixed(2), r: 3.5, "data-volume": i + 1, style: paint(true) }, group);
      } else {
        SvgPlot.element("path", { d: SeriesStyle.markerPath(marker, cx, cy, 3.5), "data-volume": i + 1, style: paint(filled) }, group);
      }
    });
    return { decimated: false, beyond };
  }

  function legend(plot, entries) {
    const box = SvgPlot.element("g", { class: "legend", transform: `translate(${plot.left + 10} ${plot.top + 10})` }, plot.data);
    SvgPlot.element("rect", { width: 300, height: 20 * entries.length + 8 }, box);
    entries.forEach((entry, k) => {
      const y = 16 + 20 * k;
      SvgPlot.element("line", { x1: 8, x2: 36, y1: y - 4, y2: y - 4, class: entry.marker ? "" : "exact-curve",
                                style: { stroke: entry.colour, "stroke-width": entry.marker ? "1.5" : "2", "stroke-dasharray": entry.dash || "none" } }, box);
      if (entry.marker) {
        SvgPlot.element("path", { d: SeriesStyle.markerPath(entry.marker, 22, y - 4, 3.5),
                                  style: { stroke: entry.colour, fill: SeriesStyle.stroked(entry.marker) ? "none" : entry.colour } }, box);
      }
      SvgPlot.element("text", { x: 44, y }, box, entry.text);
    });
  }

  // runs: [{ label, style, profile: { x, u, ua }, re }], the current run
  // first; full: the whole range of the values instead of the band.
  function draw(svg, runs, full, texts) {
    const shown = runs.filter((run) => run.profile && (run.profile.decimated || run.profile.x.length > 0));
    if (shown.length === 0) {
      SvgPlot.message(svg, texts.noProfile);
      return { clamped: false };
    }
    const reynolds = [...new Set(shown.map((run) => run.re).filter(Number.isFinite))];
    const curves = reynolds.map((re) => ({
      re, points: Array.from({ length: curveSamples + 1 }, (_, k) => [k / curveSamples, exact(k / curveSamples, re)]),
    }));
    // The axis depends on the extremes alone.
    const values = [];
    for (const curve of curves) for (const [, value] of curve.points) values.push(value);
    for (const { profile } of shown) {
      let low = Infinity;
      let high = -Infinity;
      const columns = profile.decimated ? [profile.u.low, profile.u.high] : [profile.u];
      for (const column of columns) {
        for (const value of column) {
          if (value < low && value !== -Infinity) low = value;
          if (value > high && value !== Infinity) high = value;
        }
      }
      if (low <= high) values.push(low, high);
    }
    const axis = ProfileBand.axis(values, full);
    const plot = SvgPlot.frame(svg, { low: 0, high: 1, title: texts.position },
                               { low: axis.low, high: axis.high, title: texts.velocity });
    const curveDashes = ["", "2 4", "10 4 2 4"];
    curves.forEach((curve, k) => {
      curve.dash = curveDashes[k % curveDashes.length];
      SvgPlot.element("path", { class: "exact-curve", style: { "stroke-dasharray": curve.dash || "none" },
                                d: SvgPlot.pathData(curve.points, plot.scaleX, plot.scaleY) }, plot.data);
    });
    // The shown run last, on top of the pinned ones.
    const drawn = [];
    const columns = SvgPlot.columns(svg);
    for (let k = shown.length - 1; k >= 0; k--) drawn[k] = drawRun(plot, shown[k], k, axis, columns);
    legend(plot, [
      ...curves.map((curve) => ({ colour: "#888", dash: curve.dash, text: `${texts.exact} (Re = ${curve.re})` })),
      ...shown.map((run, k) => ({ ...run.style, text: drawn[k].decimated ? `${run.label} (${texts.perPixel})` : run.label })),
    ]);
    const beyond = drawn.some((d) => d.beyond === null) ? null : drawn.reduce((total, d) => total + d.beyond, 0);
    if (axis.clamped) {
      SvgPlot.element("text", { class: "plot-note", x: plot.left + plot.plotWidth - 8, y: plot.top + plot.plotHeight - 10,
                                "text-anchor": "end" }, plot.data, texts.beyondBand(beyond));
    }
    return { clamped: axis.clamped, beyond };
  }

  return { draw: (svg, ...rest) => SvgPlot.drawing(svg, () => draw(svg, ...rest)), exact };
})();
