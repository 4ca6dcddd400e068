// The view's part for comparisons: the pinned runs and their legend, the
// profile and error plots of every shown run, the words beside a run, a
// volume's row of the coefficient table, the plots' exports and the link.
"use strict";

const ComparisonView = (() => {
  const names = ["N", "Re", "beta", "itmax"];
  const valuesOf = (array) => Object.fromEntries(names.map((name, k) => [name, array[k]]));

  function create(actions, save) {
    const $ = (id) => document.getElementById(id);
    const study = StudyView.create(actions, save);
    let drawn = {};
    let texts = ComparisonTexts.pt;
    let errorDrawings = 0;

    $("fixar").addEventListener("click", () => actions.pin());
    $("preset-esquemas").addEventListener("click", () => actions.preset("schemes"));
    $("preset-malhas").addEventListener("click", () => actions.preset("grids"));
    $("escala-completa").addEventListener("change", (event) => actions.compare({ full: event.target.checked }));
    $("erro-log").addEventListener("change", (event) => actions.compare({ errorLog: event.target.checked }));
    $("copiar-link").addEventListener("click", () => copyLink());
    $("profile-plot").addEventListener("click", (event) => {
      const mark = event.target.closest("[data-volume]");
      if (mark && mark.parentNode.dataset.run === "0") actions.showVolume(Number(mark.dataset.volume));
    });
    for (const button of document.querySelectorAll("[data-export]")) {
      button.addEventListener("click", () => exportPlot(button.dataset.export, button.dataset.kind));
    }

    function render(state, pageTexts) {
      texts = pageTexts;
      const changed = (part, ...inputs) => {
        const same = drawn[part] && inputs.every((input, k) => input === drawn[part][k]);
        drawn[part] = inputs;
        return !same;
      };
      // The time to the screen, told once drawn, changes none of these.
      const digest = state.shown && state.shown.digest;
      const result = state.shown && state.shown.result;
      if (changed("labels", state.language)) showLabels();
      if (changed("plots", digest, state.pinned, state.compare, state.language)) showPlots(state, texts);
      if (changed("pinned", state.pinned, digest, state.language)) showPinned(state, texts);
      if (changed("words", result, state.reading, state.text, state.language)) showWords(state);
      if (changed("volume", result, state.volume, state.language)) showVolume(state, texts);
      study.render(state, texts);
    }

    // Each export button names its plot, for those who cannot see where it stands.
    function showLabels() {
      for (const button of document.querySelectorAll("[data-export]")) {
        const title = button.closest("figure").querySelector("figcaption");
        button.setAttribute("aria-label", texts.exportLabel(title ? title.textContent : button.dataset.export,
                                                            button.dataset.kind.toUpperCase()));
      }
    }

    // The shown run first, then the pinned ones that ran, each in its style.
    function runsOf(state, texts) {
      const runs = [];
      const { shown } = state;
      if (shown && shown.digest && shown.digest.profile) {
        runs.push({ label: `${texts.runLabel(valuesOf(shown.values))} (${texts.current})`, style: SeriesStyle.styles[0],
                    profile: shown.digest.profile, re: shown.digest.re });
      }
      state.pinned.forEach((run, k) => {
        if (run.status === "done") runs.push({ label: texts.runLabel(run.values), style: SeriesStyle.styles[k + 1], profile: run.profile, re: run.re });
      });
      return runs;
    }

    function showPlots(state, texts) {
      const runs = runsOf(state, texts);
      const drawing = performance.now();
      const band = ComparisonPlot.draw($("profile-plot"), runs, state.compare.full, texts);
      performance.measure("burgers-draw-profile", { start: drawing });
      $("escala-completa").checked = state.compare.full;
      $("escala-completa").disabled = !band.clamped && !state.compare.full;
      $("erro-log").checked = state.compare.errorLog;
      // The error plot in a task of its own, so that a large run's two plots
      // never hold the page in one long task; a newer drawing supersedes it.
      const token = ++errorDrawings;
      setTimeout(() => {
        if (token !== errorDrawings) return;
        const errorDrawing = performance.now();
        const largest = ErrorPlot.draw($("error-plot"), runs, state.compare.errorLog, texts);
        performance.measure("burgers-draw-error", { start: errorDrawing });
        $("error-summary").textContent = runs.length > 0 ? texts.errorSummary(runs.length, largest) : "";
        document.body.dataset.runsDrawn = String(runs.length);
      }, 0);
    }

    function showPinned(state, texts) {
      const list = $("fixadas");
      list.replaceChildren();
      state.pinned.forEach((run, k) => {
        const item = document.createElement("li");
        const style = SeriesStyle.styles[k + 1];
        const swatch = document.createElementNS("http://www.w3.org/2000/svg", "svg");
        swatch.setAttribute("viewBox", "0 0 36 14");
        swatch.setAttribute("class", "swatch");
        swatch.setAttribute("aria-hidden", "true");
        const path = document.createElementNS("http://www.w3.org/2000/svg", "path");
        path.setAttribute("d", `M2 7H34${SeriesStyle.markerPath(style.marker, 18, 7, 4)}`);
        SvgPlot.paint(path, { stroke: style.colour, fill: SeriesStyle.stroked(style.marker) ? "none" : style.colour, "stroke-width": "1.5" });
        swatch.appendChild(path);
        const label = document.createElement("span");
        label.textContent = run.status === "running" ? "…" : run.status === "lost" ? texts.pinLost
          : run.status === "failed" ? `${texts.runLabel(run.values)}: ${run.frame.trim().split(/\r\n/)[0]}`
            : texts.runLabel(run.values);
        const remove = document.createElement("button");
        remove.type = "button";
        remove.textContent = texts.remove;
        remove.setAttribute("aria-label", texts.removeLabel(label.textContent));
        remove.addEventListener("click", () => actions.unpin(run.key));
        item.append(swatch, label, remove);
        list.appendChild(item);
      });
      $("fixar").disabled = !(state.shown && state.shown.digest && state.shown.digest.profile) || state.pinned.length >= ComparisonState.mostPinned;
      $("fixadas-box").hidden = state.pinned.length === 0;
    }

    // Plain words beside the program's frame: why it stopped and what to
    // change, whether it converged, and decimal commas in the text.
    function showWords(state) {
      const lines = RunWords.lines(state);
      const box = $("explicacao");
      box.replaceChildren(...lines.map((line) => {
        const p = document.createElement("p");
        p.textContent = line;
        return p;
      }));
      box.hidden = lines.length === 0;
    }

    // The clicked volume's row of the shown run's coefficient table.
    function showVolume(state, texts) {
      const row = state.volume && state.shown ? RunWords.coefficientRow(state.shown, state.volume) : null;
      $("linha-coeficientes").hidden = row === null;
      $("linha-titulo").textContent = row ? texts.coefficientRow(state.volume) : "";
      $("linha-texto").textContent = row ?? "";
    }

    async function exportPlot(id, kind) {
      const svg = $(id);
      if (kind === "svg") save(`${id}.svg`, new TextEncoder().encode(PlotExport.svgText(svg)));
      else save(`${id}.png`, new Uint8Array(await (await PlotExport.pngBlob(svg, 2)).arrayBuffer()));
    }

    async function copyLink() {
      const text = location.href;
      const field = $("link-texto");
      try {
        await navigator.clipboard.writeText(text);
        field.hidden = true;
        $("copiar-estado").textContent = texts.copied;
      } catch (refused) {
        field.hidden = false;
        field.value = text;
        field.focus();
        field.select();
        $("copiar-estado").textContent = texts.copyFallback;
      }
    }

    return { render };
  }

  return { create };
})();
