// A plot as a file of its own: SVG with the page's styles written into each
// element, so that it looks the same outside the page, and PNG at twice the
// size it has on screen, for slides.
"use strict";

const PlotExport = (() => {
  const namespace = "http://www.w3.org/2000/svg";
  const styled = ["fill", "stroke", "stroke-width", "stroke-dasharray", "opacity", "font-size",
                  "font-family", "font-weight", "text-anchor"];

  // The SVG text of a plot as drawn.
  function svgText(svg) {
    const copy = svg.cloneNode(true);
    const originals = [svg, ...svg.querySelectorAll("*")];
    const copies = [copy, ...copy.querySelectorAll("*")];
    originals.forEach((original, k) => {
      const computed = getComputedStyle(original);
      for (const name of styled) copies[k].style.setProperty(name, computed.getPropertyValue(name));
      copies[k].removeAttribute("class");
    });
    const [, , width, height] = svg.getAttribute("viewBox").split(" ").map(Number);
    copy.setAttribute("xmlns", namespace);
    copy.setAttribute("width", width);
    copy.setAttribute("height", height);
    return `<?xml version="1.0" encoding="UTF-8"?>\n${new XMLSerializer().serializeToString(copy)}\n`;
  }

  // A PNG of the plot at `scale` times its size on screen.
  function pngBlob(svg, scale = 2) {
    const box = svg.getBoundingClientRect();
    const width = Math.round(box.width * scale);
    const height = Math.round(box.height * scale);
    const source = URL.createObjectURL(new Blob([svgText(svg)], { type: "image/svg+xml" }));
    return new Promise((resolve, reject) => {
      const image = new Image();
      image.onload = () => {
        const canvas = document.createElement("canvas");
        canvas.width = width;
        canvas.height = height;
        const context = canvas.getContext("2d");
        context.fillStyle = "white";
        context.fillRect(0, 0, width, height);
        context.drawImage(image, 0, 0, width, height);
        URL.revokeObjectURL(source);
        canvas.toBlob((blob) => (blob ? resolve(blob) : reject(new Error("PNG not made"))), "image/png");
      };
      image.onerror = () => {
        URL.revokeObjectURL(source);
        reject(new Error("the plot could not be drawn as an image"));
      };
      image.src = source;
    });
  }

  return { svgText, pngBlob };
})();
