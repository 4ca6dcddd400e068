// The view's part for the grid study (the element with id "estudo"): its
// grids, progress and stop, the table of L1/N and observed orders, the
// log-log plot, and the mean's extrapolate and index beside the exact mean.
"use strict";

const StudyView = (() => {
  function create(actions, save) {
    const $ = (id) => document.getElementById(id);
    let drawn = {};
    let shownStudy = null;

    $("estudo-malhas").addEventListener("change", (event) => actions.studyGrids(event.target.value));
    $("estudo-iniciar").addEventListener("click", () => actions.studyStart($("estudo-malhas").value));
    $("estudo-parar").addEventListener("click", () => actions.studyStop());
    $("estudo-csv").addEventListener("click", () => {
      if (shownStudy) save("estudo.csv", new TextEncoder().encode(GridStudy.csv(shownStudy.rows.filter(Boolean))));
    });

    function render(state, texts) {
      const { study } = state;
      if (document.activeElement !== $("estudo-malhas") && $("estudo-malhas").value !== state.studyGrids) {
        $("estudo-malhas").value = state.studyGrids;
      }
      const same = drawn.study === study && drawn.language === state.language;
      drawn = { study, language: state.language };
      if (same) return;
      shownStudy = study;
      $("estudo-iniciar").disabled = Boolean(study && study.running);
      $("estudo-parar").disabled = !(study && study.running);
      $("estudo-resultado").hidden = !study;
      if (!study) return;
      const done = study.rows.filter(Boolean).length + study.failed.length;
      $("estudo-progresso").value = done / study.grids.length;
      $("estudo-estado").textContent = study.running ? texts.studyProgress(done, study.grids.length)
        : [study.stopped ? texts.studyStopped : "", ...study.failed.map(texts.studyFailed)].filter(Boolean).join(" ");
      $("estudo-titulo").textContent = texts.studyHeading(study.values);
      showTable(study, texts);
      const rows = GridStudy.orders(study.rows.filter(Boolean));
      StudyPlot.draw($("study-plot"), rows, texts);
      $("study-summary").textContent = rows.length > 0 ? texts.studySummary(rows[0], rows[rows.length - 1]) : "";
      showMean(study, texts);
      $("estudo-csv").disabled = study.rows.every((row) => row === null);
      document.body.dataset.study = study.running ? "running" : "done";
    }

    function cell(text, header = false) {
      const node = document.createElement(header ? "th" : "td");
      node.textContent = text;
      return node;
    }

    // One line per grid; a grid not yet run shows an ellipsis.
    function showTable(study, texts) {
      const head = document.createElement("tr");
      head.append(...texts.studyColumns.map((title) => cell(title, true)));
      const withOrders = GridStudy.orders(study.rows.filter(Boolean));
      const rows = study.grids.map((grid, k) => {
        const tr = document.createElement("tr");
        const row = study.rows[k] && withOrders.find((r) => r.realVolumes === grid);
        const order = row && row.order !== null ? row.order.toFixed(3) : "";
        tr.append(cell(String(grid)), cell(row ? row.l1Text : study.failed.includes(grid) ? "—" : "…"), cell(order));
        return tr;
      });
      $("estudo-tabela").replaceChildren(head, ...rows);
    }

    // From the three finest grids once the study has ended.
    function showMean(study, texts) {
      const box = $("estudo-media");
      const rows = study.rows.filter(Boolean);
      const result = study.running ? null : GridStudy.richardson(rows);
      const exact = GridStudy.exactMean(study.values.Re);
      box.hidden = study.running;
      if (study.running) return;
      const finest = rows[rows.length - 1];
      const lines = [
        finest ? `${texts.studyMean}, N − 2 = ${finest.realVolumes}: ${finest.meanText}` : "",
        result ? texts.studyRichardson(result.extrapolated.toPrecision(10),
                                       { order: result.order.toFixed(3), percent: (100 * result.gci).toPrecision(3) })
          : texts.studyNoRichardson,
        texts.studyExact(exact.toPrecision(10)),
      ].filter(Boolean);
      box.replaceChildren(...lines.map((line) => {
        const p = document.createElement("p");
        p.textContent = line;
        return p;
      }));
      box.dataset.extrapolated = result ? String(result.extrapolated) : "";
      box.dataset.gci = result ? String(result.gci) : "";
      box.dataset.order = result ? String(result.order) : "";
      box.dataset.exact = String(exact);
    }

    return { render };
  }

  return { create };
})();
