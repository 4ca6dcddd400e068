// A plot frame in SVG: the scales, the grid, the axes with their ticks and
// titles. The profile and history plots draw their data inside it.
"use strict";

const SvgPlot = (() => {
  const width = 640;
  const height = 400;
  const margin = { left: 70, right: 20, top: 20, bottom: 50 };
  const { element, paint } = SvgDrawing;

  // About five round steps covering [low, high].
  function linearTicks(low, high) {
    const rough = (high - low) / 5;
    const power = 10 ** Math.floor(Math.log10(rough));
    const step = [1, 2, 5, 10].map((m) => m * power).find((s) => s >= rough);
    const ticks = [];
    for (let t = Math.ceil(low / step) * step; t <= high + step * 1e-9; t += step) {
      ticks.push(Math.abs(t) < step * 1e-9 ? 0 : t);
    }
    return ticks.map((value) => ({ value, label: Number(value.toPrecision(6)).toString() }));
  }

  // Ticks at 1, 2 and 5 times the powers of ten between the exponents low
  // and high, for a log axis of few decades.
  function logTicks(low, high) {
    const ticks = [];
    for (let exponent = Math.floor(low); exponent <= Math.ceil(high); exponent++) {
      for (const mantissa of [1, 2, 5]) {
        const value = mantissa * 10 ** exponent;
        const at = Math.log10(value);
        if (at >= low - 1e-9 && at <= high + 1e-9) ticks.push({ value, label: Number(value.toPrecision(3)).toString() });
      }
    }
    return ticks;
  }

  // x and y: { low, high, title, log }; for a log axis low and high are
  // exponents of ten.
  function frame(svg, x, y) {
    SvgDrawing.set(svg, { viewBox: `0 0 ${width} ${height}` });
    const plotWidth = width - margin.left - margin.right;
    const plotHeight = height - margin.top - margin.bottom;
    const toX = x.log ? (value) => Math.log10(value) : (value) => value;
    const scaleX = (value) => margin.left + ((toX(value) - x.low) / (x.high - x.low)) * plotWidth;
    const toY = y.log ? (value) => Math.log10(value) : (value) => value;
    const scaleY = (value) =>
      margin.top + plotHeight - ((toY(value) - y.low) / (y.high - y.low)) * plotHeight;

    const grid = element("g", { class: "grid" }, svg);
    const axes = element("g", { class: "axes" }, svg);
    for (const tick of x.log ? logTicks(x.low, x.high) : linearTicks(x.low, x.high)) {
      const px = scaleX(tick.value);
      element("line", { x1: px, x2: px, y1: margin.top, y2: margin.top + plotHeight }, grid);
      element("text", { x: px, y: margin.top + plotHeight + 18, "text-anchor": "middle" }, axes, tick.label);
    }
    const yTicks = y.log
      ? Array.from({ length: Math.floor(y.high) - Math.ceil(y.low) + 1 }, (_, k) => Math.ceil(y.low) + k)
        .filter((_, k, all) => all.length <= 10 || k % Math.ceil(all.length / 10) === 0)
        .map((exponent) => ({ value: 10 ** exponent, exponent }))
      : linearTicks(y.low, y.high);
    for (const tick of yTicks) {
      const py = scaleY(tick.value);
      element("line", { x1: margin.left, x2: margin.left + plotWidth, y1: py, y2: py }, grid);
      const label = element("text", { x: margin.left - 8, y: py + 4, "text-anchor": "end" }, axes, y.log ? "10" : tick.label);
      if (y.log) element("tspan", { dy: -7, "font-size": "0.75em" }, label, String(tick.exponent));
    }
    element("rect", { class: "border", x: margin.left, y: margin.top, width: plotWidth, height: plotHeight }, axes);
    element("text", { x: margin.left + plotWidth / 2, y: height - 8, "text-anchor": "middle", class: "axis-title" }, axes,
            x.title);
    element("text", { x: 16, y: margin.top + plotHeight / 2, "text-anchor": "middle", class: "axis-title",
                      transform: `rotate(-90 16 ${margin.top + plotHeight / 2})` }, axes, y.title);
    const data = element("g", { class: "data" }, svg);
    return { data, scaleX, scaleY, left: margin.left, top: margin.top, plotWidth, plotHeight };
  }

  // A path through the points, one "M"/"L" command each.
  function pathData(points, scaleX, scaleY) {
    return points.map(([px, py], i) => `${i ? "L" : "M"}${scaleX(px).toFixed(2)} ${scaleY(py).toFixed(2)}`).join("");
  }

  // A circle at each point xs[k], ys[k] where keep(k).
  function points(plot, className, xs, ys, radius, keep = () => true) {
    const group = element("g", { class: className }, plot.data);
    for (let k = 0; k < xs.length; k++) {
      if (!keep(k)) continue;
      element("circle", { cx: plot.scaleX(xs[k]).toFixed(2), cy: plot.scaleY(ys[k]).toFixed(2), r: radius }, group);
    }
  }

  // Points decimated to columns of the plot (Decimation): one vertical
  // stroke from the least to the greatest value in each, in a group with
  // these attributes, painted with `style`.
  function columnStrokes(plot, groupAttributes, { low, high }, style = {}) {
    const group = element("g", groupAttributes, plot.data);
    let d = "";
    for (let c = 0; c < low.length; c++) {
      if (low[c] > high[c]) continue;
      const x = (plot.left + ((c + 0.5) / low.length) * plot.plotWidth).toFixed(2);
      // Screen y grows downwards: the greatest value is the top of the stroke.
      d += `M${x} ${(plot.scaleY(high[c]) - 0.75).toFixed(2)}V${(plot.scaleY(low[c]) + 0.75).toFixed(2)}`;
    }
    element("path", { class: "decimated", d, style }, group);
  }

  // A note in the middle of an empty plot.
  function message(svg, text) {
    const messageHeight = 80;
    SvgDrawing.set(svg, { viewBox: `0 0 ${width} ${messageHeight}` });
    element("text", { x: width / 2, y: messageHeight / 2, "text-anchor": "middle", class: "plot-message" }, svg, text);
  }

  // The pixels across the data area of a plot drawn in `svg`. Its width is
  // measured once, then kept by a ResizeObserver, which is told after layout:
  // asking in the middle of a change never forces a layout.
  const widths = new WeakMap();
  const resizes = new ResizeObserver((entries) => {
    for (const { target } of entries) widths.set(target, target.getBoundingClientRect().width);
  });
  function columns(svg) {
    if (!widths.has(svg)) {
      widths.set(svg, svg.getBoundingClientRect().width);
      resizes.observe(svg);
    }
    return Math.max(1, Math.round(widths.get(svg) * (globalThis.devicePixelRatio || 1) *
      ((width - margin.left - margin.right) / width)));
  }

  return { columns, drawing: SvgDrawing.drawing, element, paint, frame, pathData, points, columnStrokes, message };
})();
