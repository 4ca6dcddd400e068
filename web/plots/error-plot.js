// The error u - ua of every shown run per volume: signed on a linear axis, or
// its magnitude on a log axis, in each run's own colour, marker and dash. A
// run of many volumes is drawn at the resolution of the screen, from the
// columns the worker made or, for a pinned run, made here.
"use strict";

const ErrorPlot = (() => {
  const maxMarkers = 1500; // per run, as for the profile

  // One run's error: { x, e } per volume, or { columns: { low, high } }.
  function seriesOf(profile, log, columns) {
    if (profile.decimated) return { columns: log ? profile.magnitude : profile.error };
    const series = log ? ErrorSeries.magnitude(profile) : ErrorSeries.signed(profile);
    if (series.x.length <= maxMarkers) return series;
    return { columns: Decimation.columns(series.x, series.e, 0, 1, columns) };
  }

  // What the axes need of a series: its values, the empty columns left out.
  function valuesOf(series) {
    if (!series.columns) return series;
    const { low, high } = series.columns;
    return { e: [...low, ...high].filter(Number.isFinite) };
  }

  function drawSeries(plot, series, style, index) {
    const paint = (filled) => ({ stroke: style.colour, fill: filled ? style.colour : "none", "stroke-width": "1.5" });
    if (series.columns) {
      SvgPlot.columnStrokes(plot, { class: "error-points", "data-run": index }, series.columns, paint(false));
      return;
    }
    const points = Array.from(series.x, (value, i) => [value, series.e[i]]);
    SvgPlot.element("path", { class: "run-line", d: SvgPlot.pathData(points, plot.scaleX, plot.scaleY),
                              style: { ...paint(false), "stroke-dasharray": style.dash || "none" } }, plot.data);
    const group = SvgPlot.element("g", { class: "error-points", "data-run": index }, plot.data);
    const filled = !SeriesStyle.stroked(style.marker);
    for (const [px, py] of points) {
      SvgPlot.element("path", { d: SeriesStyle.markerPath(style.marker, plot.scaleX(px), plot.scaleY(py), 3.5),
                                style: paint(filled), "data-error": py }, group);
    }
  }

  // runs: [{ label, style, profile }], the shown run first; log: the
  // magnitude on a log axis. Returns the largest |u - ua| drawn.
  function draw(svg, runs, log, texts) {
    const shown = runs.filter((run) => run.profile && (run.profile.decimated || run.profile.x.length > 0));
    const columns = SvgPlot.columns(svg);
    const series = shown.map((run) => seriesOf(run.profile, log, columns));
    const values = series.map(valuesOf);
    const range = log ? ErrorSeries.logAxis(values) : ErrorSeries.linearAxis(values);
    if (shown.length === 0 || range === null) {
      SvgPlot.message(svg, shown.length === 0 ? texts.noProfile : texts.noError);
      return 0;
    }
    const plot = SvgPlot.frame(svg, { low: 0, high: 1, title: texts.position },
                               { ...range, log, title: log ? texts.errorMagnitude : texts.errorSigned });
    if (!log) {
      SvgPlot.element("line", { class: "zero-line", x1: plot.left, x2: plot.left + plot.plotWidth,
                                y1: plot.scaleY(0), y2: plot.scaleY(0) }, plot.data);
    }
    // The shown run last, on top.
    for (let k = series.length - 1; k >= 0; k--) drawSeries(plot, series[k], shown[k].style, k);
    return values.reduce((largest, { e }) => e.reduce((most, error) => Math.max(most, Math.abs(error)), largest), 0);
  }

  return { draw: (svg, ...rest) => SvgPlot.drawing(svg, () => draw(svg, ...rest)) };
})();
