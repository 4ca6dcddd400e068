// The page's state in one object, and the one function that changes it. The
// view draws from the state alone; page.js turns the changes into runs.
"use strict";

const PageState = (() => {
  // Globals in the page, which is built flat; in Node, the source tree's files.
  const Comparison = typeof ComparisonState !== "undefined" ? ComparisonState : require("./teaching/comparison-state.js");
  const sameBytes = (a, b) => a === b || (a !== null && b !== null && a.length === b.length &&
    a.every((byte, i) => byte === b[i]));

  function fromBytes(dados) {
    const text = Windows1252.decode(dados);
    return { dados, text: text.replace(/\r\n/g, "\n"), lineEnding: text.includes("\r\n") ? "\r\n" : "\n" };
  }

  function initial(dados, language = "pt", studyGrids = null) {
    return {
      ...fromBytes(dados), // the case: its bytes, as the editor shows them
      reading: null,       // { dados, values, failure } from the program's reader, once read
      language,
      run: null,           // { id, dados, progress } while a run goes on
      shown: null,         // { id, dados, values, result, digest, elapsed } on display
      notice: null,        // { kind, ... } what the status says besides a run's end
      pinned: [],          // runs kept on the plots beside the shown one
      study: null,         // a grid study in progress or shown
      ...Comparison.initial(studyGrids),
      runsShown: 0,
    };
  }

  // The program has read the case in the editor.
  const isRead = (state) => state.reading !== null && sameBytes(state.reading.dados, state.dados);

  // What the program read of the current case, as far as it has.
  const currentValues = (state) => (isRead(state) ? state.reading.values : []);

  // The results on display are another case's than the editor's.
  const showsOtherCase = (state) => state.shown !== null && !sameBytes(state.shown.dados, state.dados);

  // A run goes on, or the case is still being read (a run may follow).
  const busy = (state) => state.run !== null || !isRead(state);

  const changes = {
    // The editor's text, typed over.
    edit: (state, { text }) => {
      const dados = Windows1252.encode(text.replace(/\n/g, state.lineEnding));
      return { ...state, text, dados, notice: null };
    },
    // A field or a slider: its value written into the text.
    setValue: (state, { name, value, fallback }) => {
      const known = Object.fromEntries(DadosText.names.map((n, k) => [n, currentValues(state)[k] ?? fallback[n]]));
      return changes.edit(state, { text: DadosText.withValue(state.text, name, value, known) });
    },
    // A case from a link: its exact bytes.
    load: (state, { dados }) => ({ ...state, ...fromBytes(dados), notice: null }),
    // The reader's answer; a stale one (the text changed since) is dropped.
    read: (state, { dados, values, failure }) =>
      (sameBytes(dados, state.dados) ? { ...state, reading: { dados, values, failure } } : state),
    language: (state, { language }) => ({ ...state, language }),
    runStarted: (state, { id, dados }) => ({ ...state, run: { id, dados, progress: null }, notice: null }),
    progress: (state, { id, iteration, itmax }) =>
      (state.run && state.run.id === id ? { ...state, run: { ...state.run, progress: { iteration, itmax } } } : state),
    // A run's files; a superseded run's never reach the screen.
    runEnded: (state, { id, result, digest, values }) => {
      if (!state.run || state.run.id !== id) return state;
      const shown = { id, dados: state.run.dados, values, result, digest, elapsed: null };
      return { ...state, run: null, shown, runsShown: state.runsShown + 1 };
    },
    // The time from the Run to the results on screen, known once drawn.
    drawn: (state, { id, elapsed }) =>
      (state.shown && state.shown.id === id ? { ...state, shown: { ...state.shown, elapsed } } : state),
    // The run ended without files: stopped, refused, or its worker died.
    runGone: (state, { id, notice }) =>
      (id === undefined || (state.run && state.run.id === id) ? { ...state, run: null, notice } : state),
    notice: (state, { notice }) => ({ ...state, notice }),
  };

  function update(state, action) {
    const change = changes[action.type] ?? Comparison.changes[action.type];
    if (!change) throw new Error(`page: no change called ${action.type}`);
    return change(state, action);
  }

  return { initial, update, isRead, currentValues, showsOtherCase, busy, sameBytes };
})();

if (typeof module !== "undefined") module.exports = PageState;
