// The convergence history: the change of the central velocity per iteration
// from ucentral.dat, on a log scale.
"use strict";

const HistoryPlot = (() => {
  const maxMarkers = 1500;

  // history: { it, change } columns of ucentral.dat, or null. Zero changes
  // have no place on a log scale: they are counted in a note and left out.
  function draw(svg, history, texts) {
    const records = history ? history.it.length : 0;
    const keep = (k) => history.change[k] > 0;
    let positive = 0;
    let low = Infinity;
    let high = -Infinity;
    for (let k = 0; k < records; k++) {
      if (!keep(k)) continue;
      positive++;
      const exponent = Math.log10(history.change[k]);
      if (exponent < low) low = exponent;
      if (exponent > high) high = exponent;
    }
    if (positive === 0) {
      SvgPlot.message(svg, records === 0 ? texts.noHistory : texts.noPositiveChange);
      return;
    }
    low = Math.floor(low);
    high = Math.max(Math.ceil(high), low + 1);
    const first = history.it[0];
    const last = Math.max(history.it[records - 1], first + 1);
    const plot = SvgPlot.frame(svg, { low: first, high: last, title: texts.iteration },
                               { low, high, log: true, title: texts.change });
    if (positive <= maxMarkers) {
      const points = [];
      for (let k = 0; k < records; k++) if (keep(k)) points.push([history.it[k], history.change[k]]);
      SvgPlot.element("path", { class: "history-line", d: SvgPlot.pathData(points, plot.scaleX, plot.scaleY) }, plot.data);
    }
    SvgPlot.series(plot, "history-points", history.it, history.change, 2, maxMarkers, keep);
    if (positive < records) {
      SvgPlot.element("text", { class: "plot-note", x: plot.left + plot.plotWidth - 8, y: plot.top + 16, "text-anchor": "end" },
                      plot.data).textContent = texts.zeroChanges(records - positive);
    }
  }

  return { draw };
})();
