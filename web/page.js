// Wires the page: every change goes through dispatch, which updates the
// state and draws it; what follows from a change (reading the case, running
// it, the address) is started here.
"use strict";

(() => {
  // The shipped example case, byte for byte.
  const exampleValues = { N: 52, Re: 10, beta: 0.5, itmax: 200 };
  const exampleCase = Windows1252.encode(DadosText.template(exampleValues));

  const opened = PageLink.parse(location.hash);
  let state = PageState.initial(opened.dados ?? exampleCase, opened.lang ?? "pt", opened.estudo);
  let waitingLink = opened; // pinned runs and a study the link asks for, once the case is read
  let stopPins = () => {};
  let stopStudy = () => {};
  let batches = 0;
  let runWanted = true; // run the case once it is read: a link opened, Run pressed
  const started = new Map(); // run id -> the time its Run began

  const view = PageView.create({
    edit: (text) => changeCase({ type: "edit", text }),
    setValue: (name, value) => changeCase({ type: "setValue", name, value, fallback: exampleValues }),
    run: () => {
      runWanted = true;
      startWhenRead();
    },
    stop: () => {
      runWanted = false;
      const request = runner.stop();
      if (request) dispatch({ type: "runGone", id: request.id, notice: { kind: "stopped" } });
    },
    language: () => dispatch({ type: "language", language: state.language === "pt" ? "en" : "pt" }),
    download: (name) => {
      const bytes = state.shown && state.shown.result.files[name];
      if (bytes) view.save(name, bytes);
    },
    pin: () => dispatch({ type: "pin" }),
    unpin: (key) => dispatch({ type: "unpin", key }),
    preset: (kind) => {
      const values = valuesOf(PageState.currentValues(state));
      if (names.some((name) => values[name] === undefined)) return;
      const texts = kind === "schemes" ? CaseVariants.schemes(state.text, values) : CaseVariants.grids(state.text, values);
      pinCases(texts.map((text) => Windows1252.encode(text.replace(/\n/g, state.lineEnding))));
    },
    compare: (change) => dispatch({ type: "compare", ...change }),
    showVolume: (volume) => dispatch({ type: "volume", volume }),
    studyGrids: (text) => dispatch({ type: "studyGrids", text }),
    studyStart: (text) => {
      dispatch({ type: "studyGrids", text });
      startStudy();
    },
    studyStop: () => {
      stopStudy();
      if (state.study) dispatch({ type: "studyEnded", batch: state.study.batch, stopped: true });
    },
  });

  const names = DadosText.names;
  const valuesOf = (array) => Object.fromEntries(names.map((name, k) => [name, array[k]]));

  let linked = []; // what the link was last made from
  function dispatch(action) {
    state = PageState.update(state, action);
    view.render(state);
    const linking = [state.dados, state.pinned, state.study && state.study.grids, state.language];
    if (linking.every((input, k) => input === linked[k])) return;
    linked = linking;
    view.showLink(PageLink.hash({
      dados: state.dados, fixar: state.pinned.map((run) => run.dados),
      estudo: state.study ? state.study.grids : null, lang: state.language,
    }));
  }

  // Cases pinned at once, from a link or a preset, run one after another.
  function pinCases(cases) {
    stopPins();
    const batch = ++batches;
    dispatch({ type: "pinCases", batch, cases });
    stopPins = BatchRunner.start(state.pinned.map((run) => run.dados), true, {
      onRun: (index, message) => dispatch({ type: "pinnedRan", batch, index, message }),
      onDone: () => {},
      onError: () => dispatch({ type: "pinsLost", batch }),
    });
  }

  // The study of the current case on the grids of its field.
  function startStudy() {
    const grids = PageLink.grids(state.studyGrids.replace(/\s/g, ""));
    const values = valuesOf(PageState.currentValues(state));
    if (!grids || names.some((name) => values[name] === undefined)) return;
    stopStudy();
    const batch = ++batches;
    dispatch({ type: "studyStarted", batch, grids, values });
    stopStudy = BatchRunner.start(grids.map((n) => CaseVariants.study(n, values)), false, {
      onRun: (index, message) => dispatch({ type: "studyRan", batch, index, message }),
      onDone: () => dispatch({ type: "studyEnded", batch }),
      onError: () => dispatch({ type: "studyEnded", batch, stopped: true }),
    });
  }

  // What the link asked for besides the case, once the case has been read.
  function followLink() {
    const link = waitingLink;
    waitingLink = null;
    if (!link) return;
    if (link.fixar.length > 0) pinCases(link.fixar);
    if (link.estudo) startStudy();
  }

  // A new case: its link, then the program's reading of its values; a small
  // case runs as soon as it is read.
  function changeCase(action, wantRun = false) {
    const before = state.dados;
    const read = PageState.isRead(state) && !state.reading.failure ? PageState.currentValues(state) : null;
    dispatch(action);
    if (PageState.sameBytes(before, state.dados) && !wantRun) return;
    runWanted = wantRun;
    // A field's new value in a case that read whole: its values are known,
    // so a small case runs at once, beside the reading.
    if (action.type === "setValue" && read) {
      const values = DadosText.names.map((name, k) =>
        (name === action.name ? Number(DadosText.format(name, action.value)) : read[k]));
      if (RunEstimate.live(values[0], values[3])) {
        runner.run({ dados: state.dados, values, small: true, columns: view.plotColumns() });
      }
    }
    const dados = state.dados;
    const readStart = performance.now();
    readBurgersParameters(dados).then((reading) => {
      performance.measure("burgers-read", { start: readStart });
      dispatch({ type: "read", dados, ...reading });
      if (PageState.sameBytes(dados, state.dados)) {
        followLink();
        startWhenRead(true);
      }
    }, (error) => dispatch({ type: "notice", notice: { kind: "died", error: String(error) } }));
  }

  // Runs the case if it has been read and should run: a small case always, a
  // large one when asked for, a too large one never.
  function startWhenRead(edited = false) {
    if (!PageState.isRead(state)) return; // it comes back here once read
    if (edited && runner.requested(state.dados)) return; // already on its way
    const [N, , , itmax] = PageState.currentValues(state);
    const readWhole = N !== undefined && itmax !== undefined;
    const small = !readWhole || RunEstimate.live(N, itmax);
    if (edited && !small && !runWanted) {
      if (state.run) runner.stop();
      dispatch({ type: "runGone", notice: { kind: "large" } });
      return;
    }
    if (!edited && !runWanted) return;
    runWanted = false;
    if (readWhole && RunEstimate.bytesNeeded(N, itmax) > RunEstimate.budget(navigator.deviceMemory)) {
      if (state.run) runner.stop();
      dispatch({ type: "runGone", notice: { kind: "refused", bytes: RunEstimate.bytesNeeded(N, itmax) } });
      return;
    }
    const patience = readWhole ? RunEstimate.patience(N, itmax) : undefined;
    runner.run({ dados: state.dados, values: PageState.currentValues(state), small, patience, columns: view.plotColumns() });
  }

  const runner = CaseRunner.create({
    onStart(request) {
      started.set(request.id, performance.now());
      dispatch({ type: "runStarted", id: request.id, dados: request.dados });
    },
    onProgress(request, iteration, itmax) {
      dispatch({ type: "progress", id: request.id, iteration, itmax });
    },
    onResult(request, result, digest, timings) {
      for (const [part, duration] of Object.entries(timings)) performance.measure(`burgers-worker-${part}`, { start: 0, duration });
      const drawing = performance.now();
      dispatch({ type: "runEnded", id: request.id, result, digest, values: request.values });
      performance.measure("burgers-draw", { start: drawing });
      // The status gives the time until the results are on screen: the next
      // frame after they were drawn.
      requestAnimationFrame(() => setTimeout(() => {
        dispatch({ type: "drawn", id: request.id, elapsed: performance.now() - started.get(request.id) });
        started.delete(request.id);
      }));
    },
    onError(request) {
      started.delete(request.id);
      dispatch({ type: "runGone", id: request.id, notice: { kind: "died" } });
    },
  });

  window.addEventListener("hashchange", () => {
    const link = PageLink.parse(location.hash);
    if (link.lang && link.lang !== state.language) dispatch({ type: "language", language: link.lang });
    if (link.dados && !PageState.sameBytes(link.dados, state.dados)) {
      waitingLink = link;
      changeCase({ type: "load", dados: link.dados }, true);
    }
  });

  view.render(state);
  changeCase({ type: "load", dados: state.dados }, true);
})();
