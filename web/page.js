// Wires the page: the editor and the fields, the address, the runs and what
// they show.
"use strict";

(() => {
  // The shipped example case, byte for byte.
  const exampleCase = DadosText.template({ N: 52, Re: 10, beta: 0.5, itmax: 200 });
  // Cases re-run as they are edited while N·(itmax + reportCost) stays under
  // liveLimit. Measured here: an iteration costs about 9 ns per volume, and a
  // volume's lines in the report and the plots cost about as much as 550
  // iterations over it. A case at the limit (N = 6000, itmax = 200) re-runs
  // and redraws in about 0.15 s here, the example in about 30 ms. Larger cases
  // wait for the Run button.
  const liveLimit = 5000000;
  const reportCost = 550;
  const progressDelay = 200; // ms before a run shows its progress bar
  const reportBlockLines = 500;
  const reportLineHeight = 1.25; // em, as the style sheet sets it for #saida

  const $ = (id) => document.getElementById(id);
  const editor = $("dados-text");
  const parameters = DadosText.names;
  let language = "pt";
  let lineEnding = "\n";
  let loadedBytes = null; // the exact bytes of a loaded case until it is edited
  let shown = null; // { result, request } on display
  let debounceTimer = 0;
  let progressTimer = 0;
  let runsShown = 0;

  const texts = () => Texts[language];

  function caseBytes() {
    return loadedBytes ?? Windows1252.encode(editor.value.replace(/\n/g, lineEnding));
  }

  function applyTexts() {
    document.documentElement.lang = language;
    for (const node of document.querySelectorAll("[data-text]")) node.textContent = texts()[node.dataset.text];
    for (const node of document.querySelectorAll("[data-text-aria]")) {
      const suffix = node.dataset.ariaSuffix ? ` ${texts()[node.dataset.ariaSuffix]}` : "";
      node.setAttribute("aria-label", texts()[node.dataset.textAria] + suffix);
    }
    showPeclet();
    if (shown) {
      drawPlots(shown.result.files);
      showStatus(shown.result, shown.request);
    }
  }

  // What the fields hold; a field left empty takes the example's value.
  function fieldValues() {
    const values = { ...DadosText.read(exampleCase) };
    for (const name of parameters) {
      const field = $(`field-${name}`);
      if (field.value !== "" && Number.isFinite(Number(field.value))) values[name] = Number(field.value);
    }
    return values;
  }

  // Fields follow the text wherever a value reads as a plain number.
  function fieldsFromText() {
    const values = DadosText.read(editor.value);
    for (const name of parameters) {
      const known = name in values;
      $(`field-${name}`).setAttribute("aria-invalid", String(!known));
      if (!known) continue;
      $(`field-${name}`).value = values[name];
      $(`slider-${name}`).value = values[name];
    }
  }

  function showPeclet() {
    const values = DadosText.read(editor.value);
    const output = $("peclet");
    const mark = $("peclet-mark");
    if (!("N" in values) || !("Re" in values) || values.N <= 2) {
      output.value = "—";
      mark.textContent = "";
      output.className = "";
      return;
    }
    const peclet = values.Re / (values.N - 2);
    const above = Math.abs(peclet) > 2;
    output.value = Number(peclet.toPrecision(4)).toString();
    output.className = above ? "above" : "below";
    mark.textContent = above ? `⚠ ${texts().pecletAbove}` : `(${texts().pecletBelow})`;
  }

  function updateLink() {
    const hash = CaseLink.hash(caseBytes());
    $("case-link").href = hash;
    if (location.hash === hash) return;
    try {
      history.replaceState(null, "", hash);
    } catch (refused) {
      location.replace(hash);
    }
  }

  function isLive() {
    const values = DadosText.read(editor.value);
    return !("N" in values && "itmax" in values) ||
      Math.abs(values.N) * (Math.max(values.itmax, 0) + reportCost) <= liveLimit;
  }

  // A change of the case: the link follows at once, and so does the run of a
  // small case; a large one waits for the Run button.
  function caseChanged() {
    showPeclet();
    updateLink();
    clearTimeout(debounceTimer);
    if (isLive()) {
      document.body.dataset.state = "busy";
      // Changes made in one task run once; while a run is going on, only
      // the latest change waits for it (CaseRunner), so no wait is added.
      debounceTimer = setTimeout(run);
    } else {
      $("status").textContent = texts().large;
      settle();
    }
  }

  function load(bytes) {
    loadedBytes = bytes;
    const text = Windows1252.decode(bytes);
    lineEnding = text.includes("\r\n") ? "\r\n" : "\n";
    editor.value = text;
    fieldsFromText();
    caseChanged();
  }

  function run() {
    clearTimeout(debounceTimer);
    document.body.dataset.state = "busy";
    runner.run({ dados: caseBytes(), small: isLive() });
  }

  function settle() {
    if (!runner.busy()) document.body.dataset.state = "idle";
  }

  // The browser's own decoder: a large grid's report runs to megabytes.
  const reportDecoder = new TextDecoder("windows-1252");
  const frameText = (bytes) => reportDecoder.decode(bytes).replace(/\r\n/g, "\n");

  function show(result, request) {
    const files = result.files;
    $("erro").textContent = frameText(result.standardError);
    $("erro-box").hidden = result.standardError.length === 0;
    showReport(files["saida.txt"] ? frameText(files["saida.txt"]) : "");
    drawPlots(files);
    for (const button of document.querySelectorAll("[data-file]")) button.disabled = !files[button.dataset.file];
    showStatus(result, request);
  }

  function drawPlots(files) {
    const profile = files["u.dat"] ? ResultFiles.profile(files["u.dat"]) : [];
    const re = files["saida.txt"] ? ResultFiles.reynolds(files["saida.txt"]) : NaN;
    ProfilePlot.draw($("profile-plot"), profile, re, texts());
    HistoryPlot.draw($("history-plot"), files["ucentral.dat"] ? ResultFiles.history(files["ucentral.dat"]) : [], texts());
  }

  function showStatus(result, request) {
    $("status").textContent = result.exitStatus !== 0
      ? texts().failed(result.exitStatus) : texts().done(Math.round(request.elapsed));
  }

  // The report in blocks of lines that the browser lays out only when they
  // scroll into view: a large grid's report has hundreds of thousands of
  // lines, and one text node that long would hold the page for seconds.
  function showReport(text) {
    const blocks = [];
    let start = 0;
    while (start < text.length) {
      let end = start;
      let lines = 0;
      while (lines < reportBlockLines && end < text.length) {
        const lineEnd = text.indexOf("\n", end);
        end = lineEnd < 0 ? text.length : lineEnd + 1;
        lines++;
      }
      const block = document.createElement("div");
      block.textContent = text.slice(start, end);
      block.style.containIntrinsicBlockSize = `auto ${lines * reportLineHeight}em`;
      blocks.push(block);
      start = end;
    }
    $("saida").replaceChildren(...blocks);
  }

  function download(name) {
    const bytes = shown && shown.result.files[name];
    if (!bytes) return;
    const url = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
    const anchor = document.createElement("a");
    anchor.href = url;
    anchor.download = name;
    document.body.appendChild(anchor);
    anchor.click();
    anchor.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  function hideProgress() {
    clearTimeout(progressTimer);
    $("progress").hidden = true;
  }

  const runner = CaseRunner.create({
    onStart(request) {
      request.started = performance.now();
      hideProgress();
      $("progress").value = 0;
      progressTimer = setTimeout(() => {
        $("progress").hidden = false;
        $("status").textContent = texts().running;
      }, progressDelay);
    },
    onProgress(iteration, itmax) {
      $("progress").value = itmax > 0 ? iteration / itmax : 0;
      $("status").textContent = texts().progress(iteration, itmax);
    },
    onResult(result, request) {
      request.elapsed = performance.now() - request.started;
      hideProgress();
      shown = { result, request };
      show(result, request);
      document.body.dataset.runs = String(++runsShown);
      settle();
    },
    onError(text) {
      hideProgress();
      $("status").textContent = texts().workerError(text);
      settle();
    },
  });

  editor.addEventListener("input", () => {
    loadedBytes = null;
    fieldsFromText();
    caseChanged();
  });
  for (const input of document.querySelectorAll("[data-parameter]")) {
    input.addEventListener("input", () => {
      const name = input.dataset.parameter;
      const value = Number(input.value);
      if (input.value === "" || !Number.isFinite(value)) return;
      $(`field-${name}`).value = input.value;
      $(`slider-${name}`).value = input.value;
      $(`field-${name}`).setAttribute("aria-invalid", "false");
      editor.value = DadosText.withValue(editor.value, name, value, fieldValues());
      loadedBytes = null;
      caseChanged();
    });
  }
  $("run").addEventListener("click", run);
  for (const button of document.querySelectorAll("[data-file]")) {
    button.addEventListener("click", () => download(button.dataset.file));
  }
  $("language").addEventListener("click", () => {
    language = language === "pt" ? "en" : "pt";
    applyTexts();
  });
  window.addEventListener("hashchange", () => {
    const bytes = CaseLink.bytes(location.hash);
    if (bytes && CaseLink.hash(bytes) !== CaseLink.hash(caseBytes())) {
      load(bytes);
      run();
    }
  });

  applyTexts();
  load(CaseLink.bytes(location.hash) ?? Windows1252.encode(exampleCase));
  run();
})();
