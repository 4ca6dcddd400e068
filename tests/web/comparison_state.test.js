// The state's changes for pinned runs and studies, fed with the console
// program's files as the batch worker hands them over.
"use strict";

const { test } = require("node:test");
const assert = require("node:assert/strict");
globalThis.Windows1252 = require("../../web/runs/windows-1252.js");
globalThis.ResultFiles = require("../../web/runs/result-files.js");
globalThis.CaseVariants = require("../../web/teaching/case-variants.js");
globalThis.GridStudy = require("../../web/teaching/grid-study.js");
const ComparisonState = require("../../web/teaching/comparison-state.js");
const PageState = require("../../web/page-state.js");
const { runNative } = require("./native-run");

// A run as BatchRunner's worker reports it.
function message(text) {
  const run = runNative(Buffer.from(text));
  const saida = run.files["saida.txt"] ?? Buffer.alloc(0);
  return { exitStatus: run.exitStatus, standardError: run.standardError, head: saida.subarray(0, 1024),
           summary: saida.subarray(Math.max(0, saida.length - 1024)), profile: run.files["u.dat"] ?? null,
           history: run.files["ucentral.dat"] ?? null };
}

test("pinned runs of a batch land in their places, even after one was removed", () => {
  const cases = ["12\n50.0\n0.0\n200\n", "12\n50.0\n1.0\n200\n", "2\n50.0\n1.0\n200\n"];
  let state = PageState.initial(Buffer.from(cases[0]));
  state = PageState.update(state, { type: "pinCases", batch: 7, cases: cases.map((t) => Buffer.from(t)) });
  assert.deepEqual(state.pinned.map((run) => run.status), ["running", "running", "running"]);
  state = PageState.update(state, { type: "unpin", key: state.pinned[0].key });
  state = PageState.update(state, { type: "pinnedRan", batch: 6, index: 1, message: message(cases[1]) });
  assert.equal(state.pinned[0].status, "running", "another batch's run is dropped");
  for (const index of [0, 1, 2]) state = PageState.update(state, { type: "pinnedRan", batch: 7, index, message: message(cases[index]) });
  assert.deepEqual(state.pinned.map((run) => run.status), ["done", "failed"]);
  assert.deepEqual(state.pinned[0].values, { N: 12, Re: 50, beta: 1, itmax: 200 });
  assert.equal(state.pinned[0].profile.x.length, 12);
  assert.match(state.pinned[1].frame, /run-time error M6103/);
  state = PageState.update(state, { type: "pinCases", batch: 8, cases: cases.map((t) => Buffer.from(t)) });
  state = PageState.update(state, { type: "pinnedRan", batch: 8, index: 0, message: message(cases[0]) });
  state = PageState.update(state, { type: "pinsLost", batch: 8 });
  assert.deepEqual(state.pinned.map((run) => run.status), ["done", "lost", "lost"]);
});

test("the shown run is pinned up to six times", () => {
  const dados = Buffer.from("12\n20.0\n0.5\n200\n");
  const run = runNative(dados);
  let state = PageState.initial(dados);
  const digest = { profile: ResultFiles.profile(run.files["u.dat"]), history: ResultFiles.history(run.files["ucentral.dat"]), re: 20 };
  state = { ...state, shown: { id: 1, dados, values: [12, 20, 0.5, 200], result: run, digest } };
  for (let k = 0; k < 8; k++) state = PageState.update(state, { type: "pin" });
  assert.equal(state.pinned.length, ComparisonState.mostPinned);
  assert.deepEqual(state.pinned[5].values, { N: 12, Re: 20, beta: 0.5, itmax: 200 });
});

test("a study keeps each grid's numbers, a failed grid, and its end", () => {
  let state = PageState.initial(Buffer.from("12\n10.0\n1.0\n200\n"), "pt", [10, 20]);
  assert.equal(state.studyGrids, "10,20");
  const values = { N: 12, Re: 10, beta: 1, itmax: 200 };
  state = PageState.update(state, { type: "studyStarted", batch: 3, grids: [10, 20], values });
  state = PageState.update(state, { type: "studyRan", batch: 3, index: 1, message: message("22\n10.0\n1.0\n200\n") });
  state = PageState.update(state, { type: "studyRan", batch: 3, index: 0, message: message("12\n0.0\n1.0\n200\n") });
  state = PageState.update(state, { type: "studyEnded", batch: 2 });
  assert.equal(state.study.running, true, "another study's end is dropped");
  state = PageState.update(state, { type: "studyEnded", batch: 3 });
  assert.deepEqual([state.study.rows[0], state.study.rows[1].l1Text, state.study.failed, state.study.running],
                   [null, "9.887998165613466E-03", [10], false]);
});
