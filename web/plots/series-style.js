// How each shown run is drawn: a colour from a palette that colour-blind
// readers tell apart, and, for grey print, a marker shape and a dash of its
// own. The current run takes the first; pinned runs the next ones.
"use strict";

const SeriesStyle = (() => {
  const styles = [
    { colour: "#c0392b", marker: "circle", dash: "" },
    { colour: "#0072B2", marker: "square", dash: "6 3" },
    { colour: "#009E73", marker: "triangle", dash: "2 3" },
    { colour: "#AA4499", marker: "diamond", dash: "8 3 2 3" },
    { colour: "#7A5C00", marker: "triangle-down", dash: "4 4" },
    { colour: "#000000", marker: "cross", dash: "1 3" },
    { colour: "#555555", marker: "plus", dash: "10 4" },
  ];

  // The path of a marker of "radius" r centred on (cx, cy).
  function markerPath(shape, cx, cy, r) {
    const at = (dx, dy) => `${(cx + dx * r).toFixed(2)} ${(cy + dy * r).toFixed(2)}`;
    switch (shape) {
      case "square": return `M${at(-0.9, -0.9)}L${at(0.9, -0.9)}L${at(0.9, 0.9)}L${at(-0.9, 0.9)}Z`;
      case "triangle": return `M${at(0, -1.2)}L${at(1.1, 0.8)}L${at(-1.1, 0.8)}Z`;
      case "triangle-down": return `M${at(0, 1.2)}L${at(1.1, -0.8)}L${at(-1.1, -0.8)}Z`;
      case "diamond": return `M${at(0, -1.3)}L${at(1.1, 0)}L${at(0, 1.3)}L${at(-1.1, 0)}Z`;
      case "cross": return `M${at(-1, -1)}L${at(1, 1)}M${at(-1, 1)}L${at(1, -1)}`;
      case "plus": return `M${at(-1.2, 0)}L${at(1.2, 0)}M${at(0, -1.2)}L${at(0, 1.2)}`;
      default: return `M${at(-1, 0)}A${r} ${r} 0 1 0 ${at(1, 0)}A${r} ${r} 0 1 0 ${at(-1, 0)}Z`;
    }
  }

  // Open shapes are drawn by their stroke alone.
  const stroked = (shape) => shape === "cross" || shape === "plus";

  return { styles, markerPath, stroked };
})();

if (typeof module !== "undefined") module.exports = SeriesStyle;
