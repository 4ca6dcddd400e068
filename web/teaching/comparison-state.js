// The state's changes for comparisons and grid studies, joined to
// PageState's: the pinned runs, how the plots show them, and the study.
"use strict";

const ComparisonState = (() => {
  const mostPinned = 6;
  const defaultGrids = "10,20,40,80,160,320";
  let nextKey = 1;

  const initial = (grids) => ({
    pinBatch: null,
    volume: null,
    compare: { full: false, errorLog: false },
    studyGrids: grids ? grids.join(",") : defaultGrids,
  });

  // A run of a batch (BatchRunner's message) as a pinned run.
  function pinnedRun(entry, message) {
    const values = CaseVariants.reported(Windows1252.decode(message.head));
    if (message.exitStatus !== 0 || !message.profile) {
      return { ...entry, status: "failed", values, frame: Windows1252.decode(message.standardError) };
    }
    return { ...entry, status: "done", values, re: values.Re,
             profile: ResultFiles.profile(message.profile), history: ResultFiles.history(message.history) };
  }

  const changes = {
    // The shown run, kept as it is drawn.
    pin: (state) => {
      const { shown } = state;
      if (!shown || !shown.digest || !shown.digest.profile || state.pinned.length >= mostPinned) return state;
      const [N, Re, beta, itmax] = shown.values;
      const run = { key: nextKey++, dados: shown.dados, status: "done", values: { N, Re, beta, itmax },
                    re: shown.digest.re, profile: shown.digest.profile, history: shown.digest.history };
      return { ...state, pinned: [...state.pinned, run] };
    },
    unpin: (state, { key }) => ({ ...state, pinned: state.pinned.filter((run) => run.key !== key) }),
    // Cases to pin, run in a batch: they take the place of the pinned runs.
    pinCases: (state, { batch, cases }) => ({
      ...state, pinBatch: batch,
      pinned: cases.slice(0, mostPinned).map((dados, index) => ({ key: nextKey++, dados, status: "running", values: {}, index })),
    }),
    // A run of the batch, found by its place in the batch: runs removed
    // meanwhile leave the others where they are.
    pinnedRan: (state, { batch, index, message }) => {
      const at = state.pinned.findIndex((run) => run.status === "running" && run.index === index);
      if (state.pinBatch !== batch || at < 0) return state;
      const pinned = state.pinned.slice();
      pinned[at] = pinnedRun(pinned[at], message);
      return { ...state, pinned };
    },
    // The batch's worker failed: its runs still waiting are lost.
    pinsLost: (state, { batch }) => (state.pinBatch !== batch ? state : {
      ...state, pinned: state.pinned.map((run) => (run.status === "running" ? { ...run, status: "lost" } : run)),
    }),
    compare: (state, { full, errorLog }) => ({
      ...state, compare: { full: full ?? state.compare.full, errorLog: errorLog ?? state.compare.errorLog },
    }),
    studyGrids: (state, { text }) => ({ ...state, studyGrids: text }),
    // A volume clicked in the profile: its row of the coefficient table.
    volume: (state, { volume }) => ({ ...state, volume }),
    studyStarted: (state, { batch, grids, values }) => ({
      ...state, study: { batch, grids, values, rows: grids.map(() => null), running: true, stopped: false, failed: [] },
    }),
    studyRan: (state, { batch, index, message }) => {
      const { study } = state;
      if (!study || study.batch !== batch) return state;
      const rows = study.rows.slice();
      const failed = study.failed.slice();
      if (message.exitStatus === 0) rows[index] = GridStudy.row(study.grids[index], Windows1252.decode(message.summary));
      else failed.push(study.grids[index]);
      return { ...state, study: { ...study, rows, failed } };
    },
    studyEnded: (state, { batch, stopped }) => (state.study && state.study.batch === batch
      ? { ...state, study: { ...state.study, running: false, stopped: Boolean(stopped) } } : state),
  };

  return { initial, changes, mostPinned };
})();

if (typeof module !== "undefined") module.exports = ComparisonState;
