// The view: the only module that touches the document. It finds the elements
// once, hands the user's actions to the page, and draws the state; each part
// is redrawn only when what it shows has changed.
"use strict";

const PageView = (() => {
  const names = DadosText.names;
  const convergedChange = 1e-6; // m/s: a last change below this counts as converged
  const staleWait = 150; // ms a run or a reading may take before the results it replaces are dimmed

  function create(actions) {
    const comparison = ComparisonView.create(actions, save);
    const $ = (id) => document.getElementById(id);
    const field = Object.fromEntries(names.map((name) => [name, $(`field-${name}`)]));
    const slider = Object.fromEntries(names.map((name) => [name, $(`slider-${name}`)]));
    const editor = $("dados-text");
    const downloadButtons = [...document.querySelectorAll("[data-file]")];
    const report = ReportView.create($("saida"));
    let drawn = {}; // what each part was last drawn from

    editor.addEventListener("input", () => actions.edit(editor.value));
    for (const input of document.querySelectorAll("[data-parameter]")) {
      input.addEventListener("input", () => {
        const value = Number(input.value);
        if (input.value !== "" && Number.isFinite(value)) actions.setValue(input.dataset.parameter, value);
      });
    }
    // Enter in a field runs the case, as the Run button does.
    $("fields").addEventListener("submit", (event) => {
      event.preventDefault();
      actions.run();
    });
    for (const input of Object.values(field)) {
      input.addEventListener("keydown", (event) => {
        if (event.key === "Enter") {
          event.preventDefault();
          actions.run();
        }
      });
    }
    $("run").addEventListener("click", () => actions.run());
    $("parar").addEventListener("click", () => actions.stop());
    $("language").addEventListener("click", () => actions.language());
    for (const button of downloadButtons) button.addEventListener("click", () => actions.download(button.dataset.file));

    // Part by part, each only when its inputs changed.
    function render(state) {
      const texts = { ...Texts[state.language], ...ComparisonTexts[state.language] };
      const changed = (part, ...inputs) => {
        const same = drawn[part] && inputs.every((input, k) => input === drawn[part][k]);
        drawn[part] = inputs;
        return !same;
      };
      if (changed("texts", state.language)) showTexts(texts, state.language);
      if (editor.value !== state.text) editor.value = state.text;
      if (changed("fields", state.reading)) showFields(state);
      if (changed("peclet", state.reading, state.language)) showPeclet(PageState.currentValues(state), state.language);
      if (changed("run", state.run, state.notice, state.shown, state.language)) showRun(state, texts);
      // The time to the screen, told once drawn, changes the status only.
      const result = state.shown && state.shown.result;
      if (changed("results", result, state.language)) showResults(state.shown, texts);
      if (changed("failure", result, state.notice, state.language)) showFailure(state, texts);
      if (changed("stale", result, state.dados, state.language, PageState.busy(state))) showStale(state, texts);
      comparison.render(state, texts);
      document.body.dataset.runs = String(state.runsShown);
      document.body.dataset.state = PageState.busy(state) ? "busy" : "idle";
    }

    function showTexts(texts, language) {
      document.documentElement.lang = language;
      for (const node of document.querySelectorAll("[data-text]")) node.textContent = texts[node.dataset.text];
      for (const node of document.querySelectorAll("[data-text-aria]")) {
        node.setAttribute("aria-label", texts[node.dataset.textAria]);
      }
    }

    // The values the program read; a value it could not read marks its
    // field, and those after it, never read, are left empty. The field being
    // typed in keeps what is typed.
    function showFields(state) {
      if (!state.reading) return;
      const { values, failure } = state.reading;
      names.forEach((name, k) => {
        field[name].setAttribute("aria-invalid", String(failure !== null && failure.place === k));
        if (document.activeElement === field[name]) return;
        field[name].value = k < values.length ? String(values[k]) : "";
        if (k < values.length) slider[name].value = String(values[k]);
      });
    }

    // Upwind never oscillates, so only a scheme with some central part is
    // warned of past 2.
    function showPeclet(values, language) {
      const [N, Re, beta] = values;
      const output = $("peclet");
      const mark = $("peclet-mark");
      if (N === undefined || Re === undefined || N <= 2) {
        output.value = "—";
        mark.textContent = "";
        output.className = "";
        return;
      }
      const peclet = Re / (N - 2);
      const warns = beta !== 0 && Math.abs(peclet) > 2;
      const phrase = Explanation.peclet(beta, peclet, language);
      output.value = Number(peclet.toPrecision(4)).toString();
      output.className = warns ? "above" : "below";
      mark.textContent = warns ? `⚠ ${phrase}` : `(${phrase})`;
    }

    // The status tells a run's start and end, not each iteration: the bar
    // and the text beside it, outside the live region, follow the run.
    function showRun(state, texts) {
      const { run, notice, shown } = state;
      const progress = run && run.progress;
      $("progress").hidden = !progress;
      $("progress").value = progress && progress.itmax > 0 ? progress.iteration / progress.itmax : 0;
      $("progress-text").textContent = progress ? texts.progress(progress.iteration, progress.itmax) : "";
      $("parar").disabled = !run;
      let status = "";
      if (notice) status = texts.notice[notice.kind](notice);
      else if (run) status = texts.running;
      else if (shown) status = shown.result.exitStatus !== 0 ? texts.failed(shown.result.exitStatus, frameLine(shown))
        : shown.elapsed === null ? texts.running : texts.done(Math.round(shown.elapsed));
      if ($("status").textContent !== status) $("status").textContent = status;
    }

    // The failure frame on one line, for the status.
    const frameLine = (shown) => Windows1252.decode(shown.result.standardError).trim().replace(/\s*\r\n\s*/g, " ");

    function showResults(shown, texts) {
      const files = shown ? shown.result.files : {};
      const digest = shown ? shown.digest : null;
      const drawing = performance.now();
      HistoryPlot.draw($("history-plot"), digest && digest.history, texts);
      performance.measure("burgers-draw-history", { start: drawing });
      const summary = shown && runSummary(shown);
      $("profile-summary").textContent = summary ? texts.profileSummary(summary) : "";
      $("history-summary").textContent = summary ? texts.historySummary(summary) : "";
      for (const button of downloadButtons) button.disabled = !files[button.dataset.file];
      const showing = performance.now();
      report.show(files["saida.txt"] ?? null, digest && digest.reportLines);
      performance.measure("burgers-draw-report", { start: showing });
    }

    // What the plots' text alternatives say: the run, its L1/N as the report
    // writes it, and whether its last change is small.
    function runSummary({ values, digest, result }) {
      const history = digest.history;
      const iterations = !history ? 0 : history.decimated ? history.count : history.change.length;
      const lastChange = iterations === 0 ? null : history.decimated ? history.lastChange : history.change[iterations - 1];
      return { values, normPerVolume: digest.normPerVolume, lastChange,
               converged: lastChange !== null && lastChange <= convergedChange,
               failed: result.exitStatus !== 0, iterations };
    }

    // The failure box: a case refused or a run lost with its worker, else
    // the shown run's standard error as the program wrote it.
    function showFailure({ shown, notice }, texts) {
      const pageFailure = notice && (notice.kind === "refused" || notice.kind === "died");
      const text = pageFailure ? texts.notice[notice.kind](notice)
        : shown ? Windows1252.decode(shown.result.standardError).replace(/\r\n/g, "\n") : "";
      $("erro").textContent = text;
      $("erro-box").hidden = text === "";
      $("erro-box").classList.toggle("page-failure", Boolean(pageFailure));
    }

    // Results of another case than the editor's are dimmed, and say whose
    // they are: at once when nothing is on its way to replace them, after a
    // short wait while the case is read or run, so that a slider's live runs,
    // each back within a frame or two, do not flash the plots.
    let dimming = 0;
    function showStale(state, texts) {
      const other = PageState.showsOtherCase(state);
      const mark = () => {
        $("results").classList.toggle("stale", other);
        $("stale-note").hidden = !other;
        $("stale-note").textContent = other ? texts.staleNote(state.shown.values) : "";
      };
      clearTimeout(dimming);
      if (other && PageState.busy(state) && !$("results").classList.contains("stale")) dimming = setTimeout(mark, staleWait);
      else mark();
    }

    // A file of the shown run, saved through a Blob of its exact bytes.
    function save(name, bytes) {
      const url = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
      const anchor = document.createElement("a");
      anchor.href = url;
      anchor.download = name;
      document.body.appendChild(anchor);
      anchor.click();
      anchor.remove();
      setTimeout(() => URL.revokeObjectURL(url), 60000);
    }

    // The case's address, kept in the location bar without a new entry.
    function showLink(hash) {
      $("case-link").href = hash;
      if (location.hash === hash) return;
      try {
        history.replaceState(null, "", hash);
      } catch (refused) {
        location.replace(hash);
      }
    }

    // The plots' width in pixels, for the worker to decimate to.
    const plotColumns = () => SvgPlot.columns($("profile-plot"));

    return { render, save, showLink, plotColumns };
  }

  return { create };
})();
