// A series of many points drawn at the resolution of the screen: the least
// and the greatest value in each pixel column, which is all a screen can
// show of them. The worker computes it, so that the page only draws.
"use strict";

const Decimation = (() => {
  // xs, ys: the points; the columns split [xLow, xHigh] evenly; keep(k)
  // says whether point k counts. Columns without a point hold low > high.
  function columns(xs, ys, xLow, xHigh, count, keep = () => true) {
    const low = new Float64Array(count).fill(Infinity);
    const high = new Float64Array(count).fill(-Infinity);
    const perColumn = count / (xHigh - xLow);
    for (let k = 0; k < xs.length; k++) {
      if (!keep(k)) continue;
      const column = Math.min(count - 1, Math.max(0, Math.floor((xs[k] - xLow) * perColumn)));
      const y = ys[k];
      if (y < low[column]) low[column] = y;
      if (y > high[column]) high[column] = y;
    }
    return { low, high };
  }

  return { columns };
})();

if (typeof module !== "undefined") module.exports = Decimation;
