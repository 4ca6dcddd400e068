// The error u - ua of every shown run per volume: signed on a linear axis, or
// its magnitude on a log axis, in each run's own colour, marker and dash.
"use strict";

const ErrorPlot = (() => {
  const maxMarkers = 400;

  function drawSeries(plot, points, style, index) {
    SvgPlot.element("path", { class: "run-line", d: SvgPlot.pathData(points, plot.scaleX, plot.scaleY), fill: "none",
                              stroke: style.colour, "stroke-width": 1.5, "stroke-dasharray": style.dash }, plot.data);
    const group = SvgPlot.element("g", { class: "error-points", "data-run": index }, plot.data);
    const stride = Math.ceil(points.length / maxMarkers);
    const filled = !SeriesStyle.stroked(style.marker);
    points.forEach(([x, y], i) => {
      if (i % stride !== 0 && i !== points.length - 1) return;
      SvgPlot.element("path", { d: SeriesStyle.markerPath(style.marker, plot.scaleX(x), plot.scaleY(y), 3.5),
                                fill: filled ? style.colour : "none", stroke: style.colour, "stroke-width": 1.5,
                                "data-error": y }, group);
    });
  }

  // runs: [{ label, style, profile: { x, u, ua } }]; log: the magnitude on
  // a log axis. Returns the series drawn, [[x, error]] per run.
  function draw(svg, runs, log, texts) {
    const shown = runs.filter((run) => run.profile && run.profile.x.length > 0);
    const series = shown.map((run) => (log ? ErrorSeries.magnitude(run.profile).points : ErrorSeries.signed(run.profile)));
    const range = log ? ErrorSeries.logAxis(series) : ErrorSeries.linearAxis(series);
    if (shown.length === 0 || range === null) {
      SvgPlot.message(svg, shown.length === 0 ? texts.noProfile : texts.noError);
      return [];
    }
    const plot = SvgPlot.frame(svg, { low: 0, high: 1, title: texts.position },
                               { ...range, log, title: log ? texts.errorMagnitude : texts.errorSigned });
    if (!log) {
      SvgPlot.element("line", { class: "zero-line", x1: plot.left, x2: plot.left + plot.plotWidth,
                                y1: plot.scaleY(0), y2: plot.scaleY(0) }, plot.data);
    }
    series.forEach((points, k) => drawSeries(plot, points, shown[k].style, k));
    return series;
  }

  return { draw };
})();
