// The report in its box. Up to wholeLines lines it is one text node, whole in
// the document (find-in-page works); a longer one is a window of the lines in
// view, decoded from the bytes as it scrolls, so that a large grid's report
// never holds the page. Either way the box scrolls sideways to its widest line.
"use strict";

const ReportView = (() => {
  const wholeLines = 20000;
  const maxHeight = 1.5e7; // px: below the browsers' limits on an element's height
  const overscan = 20; // lines drawn beyond the view on each side

  function create(box) {
    let shown = null; // { bytes, starts, lineHeight, lines } of a windowed report
    let pending = false;

    const text = (bytes, from, to) => Windows1252.decode(bytes.subarray(from, to)).replace(/\r/g, "");

    function drawWindow() {
      pending = false;
      if (!shown) return;
      const { bytes, starts, lineHeight, lines, height } = shown;
      const scroll = height - box.clientHeight;
      const visible = Math.ceil(box.clientHeight / lineHeight);
      const top = scroll > 0 ? (box.scrollTop / scroll) * Math.max(0, lines - visible) : 0;
      const first = Math.max(0, Math.floor(top) - overscan);
      const last = Math.min(lines, Math.floor(top) + visible + overscan);
      const view = shown.view;
      view.style.transform = `translateY(${box.scrollTop - (top - first) * lineHeight}px)`;
      view.textContent = text(bytes, starts[first], starts[last]);
    }

    box.addEventListener("scroll", () => {
      if (!shown || pending) return;
      pending = true;
      requestAnimationFrame(drawWindow);
    });

    // bytes: saida.txt or null; starts: where its lines start (ResultFiles).
    function show(bytes, starts) {
      shown = null;
      box.classList.remove("windowed");
      if (!bytes) {
        box.replaceChildren();
        return;
      }
      const lines = starts.length - 1;
      if (lines <= wholeLines) {
        box.textContent = text(bytes, 0, bytes.length);
        return;
      }
      box.classList.add("windowed");
      let widest = 0;
      for (let k = 0; k < lines; k += Math.ceil(lines / 2000)) widest = Math.max(widest, starts[k + 1] - starts[k]);
      const probe = document.createElement("div");
      probe.textContent = "0";
      box.replaceChildren(probe);
      const lineHeight = probe.getBoundingClientRect().height || 16;
      const height = Math.min(lines * lineHeight, maxHeight);
      const spacer = document.createElement("div");
      spacer.className = "report-spacer";
      spacer.style.height = `${height}px`;
      spacer.style.width = `${Math.max(widest, 112)}ch`;
      const view = document.createElement("div");
      view.className = "report-window";
      box.replaceChildren(spacer, view);
      box.scrollTop = 0;
      shown = { bytes, starts, lineHeight, lines, height, view };
      drawWindow();
    }

    return { show };
  }

  return { create };
})();
