// The convergence history: the change of the central velocity per iteration
// from ucentral.dat, on a log scale.
"use strict";

const HistoryPlot = (() => {
  const maxMarkers = 1500;

  // records: [{ it, change }]. Zero changes have no place on a log scale:
  // they are counted in the title and left out.
  function draw(svg, records, texts) {
    const positive = records.filter((r) => r.change > 0);
    const zeros = records.length - positive.length;
    if (positive.length === 0) {
      SvgPlot.message(svg, records.length === 0 ? texts.noHistory : texts.noPositiveChange);
      return;
    }
    const points = positive.map((r) => [r.it, r.change]);
    const exponents = positive.map((r) => Math.log10(r.change));
    const low = Math.floor(exponents.reduce((a, b) => Math.min(a, b)));
    let high = Math.ceil(exponents.reduce((a, b) => Math.max(a, b)));
    if (high === low) high = low + 1;
    const first = records[0].it;
    const last = Math.max(records[records.length - 1].it, first + 1);
    const plot = SvgPlot.frame(svg, { low: first, high: last, title: texts.iteration },
                               { low, high, log: true, title: texts.change });
    SvgPlot.element("path", { class: "history-line",
                              d: SvgPlot.pathData(points, plot.scaleX, plot.scaleY) },
                    plot.data);
    SvgPlot.markers(plot, "history-points", points, 2, maxMarkers);
    if (zeros > 0) {
      SvgPlot.element("text", { class: "plot-note", x: plot.left + plot.plotWidth - 8, y: plot.top + 16, "text-anchor": "end" },
                      plot.data).textContent = texts.zeroChanges(zeros);
    }
  }

  return { draw };
})();
