// The grid study on log-log axes: L1/N against dx = 1/(N - 2), with guides of
// slope 1 and 2 through the coarsest grid, so that the order reads as a slope.
"use strict";

const StudyPlot = (() => {
  const style = SeriesStyle.styles[1];

  // rows: [{ realVolumes, l1 }] from the coarsest grid.
  function draw(svg, rows, texts) {
    const points = rows.filter((r) => r.l1 > 0).map((r) => [1 / r.realVolumes, r.l1]);
    if (points.length === 0) {
      SvgPlot.message(svg, texts.studyEmpty);
      return;
    }
    const [dx0, e0] = points[0];
    const dxs = points.map((p) => p[0]);
    const lowDx = Math.min(...dxs);
    const highDx = Math.max(...dxs);
    const guides = [1, 2].map((order) => ({
      order, points: [[highDx, e0 * (highDx / dx0) ** order], [lowDx, e0 * (lowDx / dx0) ** order]],
    }));
    const exponents = [...points, ...guides.flatMap((g) => g.points)].map((p) => Math.log10(p[1]));
    const low = Math.floor(Math.min(...exponents));
    const high = Math.max(low + 1, Math.ceil(Math.max(...exponents)));
    const xLow = Math.floor(Math.log10(lowDx) * 4) / 4;
    const xHigh = Math.max(xLow + 0.25, Math.ceil(Math.log10(highDx) * 4) / 4);
    const plot = SvgPlot.frame(svg, { low: xLow, high: xHigh, log: true, title: texts.studyDx },
                               { low, high, log: true, title: texts.studyL1 });
    for (const guide of guides) {
      SvgPlot.element("path", { class: `guide guide-${guide.order}`, d: SvgPlot.pathData(guide.points, plot.scaleX, plot.scaleY),
                                fill: "none", stroke: "#777", "stroke-dasharray": guide.order === 1 ? "6 4" : "2 3" }, plot.data);
      const [gx, gy] = guide.points[1];
      SvgPlot.element("text", { class: "plot-note", x: plot.scaleX(gx) + 6, y: plot.scaleY(gy) + 4 }, plot.data,
                      texts.studySlope(guide.order));
    }
    SvgPlot.element("path", { class: "run-line", d: SvgPlot.pathData(points, plot.scaleX, plot.scaleY), fill: "none",
                              stroke: style.colour, "stroke-width": 2 }, plot.data);
    const group = SvgPlot.element("g", { class: "study-points" }, plot.data);
    for (const [dx, e] of points) {
      SvgPlot.element("path", { d: SeriesStyle.markerPath(style.marker, plot.scaleX(dx), plot.scaleY(e), 4), fill: style.colour }, group);
    }
  }

  return { draw: (svg, ...rest) => SvgPlot.drawing(svg, () => draw(svg, ...rest)) };
})();
