// The convergence history: the change of the central velocity per iteration
// from ucentral.dat, on a log scale.
"use strict";

const HistoryPlot = (() => {
  // history: ucentral.dat as ResultFiles.digest gives it, or null. Zero
  // changes have no place on a log scale: they are counted in a note and
  // left out.
  function draw(svg, history, texts) {
    const records = !history ? 0 : history.decimated ? history.count : history.it.length;
    const keep = (k) => history.change[k] > 0;
    const exponents = [];
    if (history && history.decimated) {
      for (const value of [...history.change.low, ...history.change.high]) if (Number.isFinite(value)) exponents.push(Math.log10(value));
    } else if (history) {
      for (let k = 0; k < records; k++) if (keep(k)) exponents.push(Math.log10(history.change[k]));
    }
    const positive = history && history.decimated ? history.positive : exponents.length;
    if (positive === 0) {
      SvgPlot.message(svg, records === 0 ? texts.noHistory : texts.noPositiveChange);
      return;
    }
    const low = Math.floor(exponents.reduce((a, b) => Math.min(a, b)));
    const high = Math.max(Math.ceil(exponents.reduce((a, b) => Math.max(a, b))), low + 1);
    const first = history.decimated ? history.first : history.it[0];
    const last = history.decimated ? history.last : Math.max(history.it[records - 1], first + 1);
    const plot = SvgPlot.frame(svg, { low: first, high: last, title: texts.iteration },
                               { low, high, log: true, title: texts.change });
    if (history.decimated) {
      SvgPlot.columnStrokes(plot, { class: "history-points" }, history.change);
    } else {
      const points = [];
      for (let k = 0; k < records; k++) if (keep(k)) points.push([history.it[k], history.change[k]]);
      SvgPlot.element("path", { class: "history-line", d: SvgPlot.pathData(points, plot.scaleX, plot.scaleY) }, plot.data);
      SvgPlot.points(plot, "history-points", history.it, history.change, 2, keep);
    }
    if (positive < records) {
      SvgPlot.element("text", { class: "plot-note", x: plot.left + plot.plotWidth - 8, y: plot.top + 16, "text-anchor": "end" },
                      plot.data, texts.zeroChanges(records - positive));
    }
  }

  return { draw: (svg, ...rest) => SvgPlot.drawing(svg, () => draw(svg, ...rest)) };
})();
