// Drawing into an SVG element that keeps what it drew last time: a drawing
// takes the elements already there again, in order, and changes only the
// attributes, styles and texts that differ, so that a new result on the same
// scales touches its points alone, and the browser restyles and lays out
// only those. Elements left over at the end are removed.
"use strict";

const SvgDrawing = (() => {
  const namespace = "http://www.w3.org/2000/svg";
  const lastDrawn = new WeakMap(); // element -> { attributes, style, text } as last set here
  let placed = null; // during a drawing: parent -> how many children it has been given

  // Draws into `svg` with `draw`, which places its elements with element().
  function drawing(svg, draw) {
    placed = new Map([[svg, 0]]);
    try {
      return draw();
    } finally {
      for (const [parent, count] of placed) {
        while (parent.children.length > count) parent.lastElementChild.remove();
      }
      placed = null;
    }
  }

  function record(node) {
    let drawn = lastDrawn.get(node);
    if (!drawn) lastDrawn.set(node, drawn = { attributes: {}, style: {}, text: null });
    return drawn;
  }

  // Styles go through the CSSOM: the page's policy refuses style attributes.
  function paint(node, declarations) {
    const { style } = record(node);
    for (const property of Object.keys(style)) {
      if (!(property in declarations)) {
        node.style.removeProperty(property);
        delete style[property];
      }
    }
    for (const [property, value] of Object.entries(declarations)) {
      if (style[property] === value) continue;
      node.style.setProperty(property, value);
      style[property] = value;
    }
  }

  // The element's attributes become `attributes` (style: declarations).
  function set(node, attributes) {
    const drawn = record(node).attributes;
    for (const key of Object.keys(drawn)) {
      if (!(key in attributes)) {
        node.removeAttribute(key);
        delete drawn[key];
      }
    }
    for (const [key, value] of Object.entries(attributes)) {
      if (key === "style") continue;
      const text = String(value);
      if (drawn[key] === text) continue;
      node.setAttribute(key, text);
      drawn[key] = text;
    }
    paint(node, attributes.style ?? {});
  }

  // The text before the element's children, or none.
  function setText(node, text) {
    const drawn = record(node);
    if (drawn.text === text) return;
    const first = node.firstChild && node.firstChild.nodeType === Node.TEXT_NODE ? node.firstChild : null;
    if (text === null) first.remove();
    else if (first) first.data = text;
    else node.insertBefore(document.createTextNode(text), node.firstChild);
    drawn.text = text;
  }

  // The next child of `parent` in this drawing: a `name` element with these
  // attributes and, when given, this text.
  function element(name, attributes, parent, text) {
    const at = placed.get(parent) ?? 0;
    placed.set(parent, at + 1);
    let node = parent.children[at];
    if (!node || node.localName !== name) {
      const fresh = document.createElementNS(namespace, name);
      if (node) parent.replaceChild(fresh, node);
      else parent.appendChild(fresh);
      node = fresh;
    }
    placed.set(node, 0);
    set(node, attributes);
    setText(node, text ?? null);
    return node;
  }

  return { drawing, element, set, paint };
})();
