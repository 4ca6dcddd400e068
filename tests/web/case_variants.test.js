// Cases made from the current one: presets, a study's grids, and the values
// a report states.
"use strict";

const { test } = require("node:test");
const assert = require("node:assert/strict");
const CaseVariants = require("../../web/teaching/case-variants.js");
const { runNative } = require("./native-run.js");

const text = "52       N      volumes\n10.0     Re\n0.5      beta   0.0 = UDS\n200      itmax\n";
const values = { N: 52, Re: 10, beta: 0.5, itmax: 200 };

test("the presets change one value each and keep the rest of the text", () => {
  assert.deepEqual(CaseVariants.schemes(text, values), [
    text.replace("0.5      beta", "0.0      beta"), text.replace("0.5      beta", "1.0      beta")]);
  assert.deepEqual(CaseVariants.grids(text, values), [
    text.replace("52       N", "27       N"), text.replace("52       N", "102       N")]);
  assert.deepEqual(CaseVariants.grids("3\n1.0\n0.0\n5\n", { N: 3, Re: 1, beta: 0, itmax: 5 }),
                   ["3\n1.0\n0.0\n5\n", "4\n1.0\n0.0\n5\n"]);
});

test("a run's report states the values it ran with, and a study's grid keeps the case's", () => {
  for (const [realVolumes, caseValues] of [[10, values], [320, { N: 12, Re: 2.5e-7, beta: 1, itmax: 3 }],
                                           [4, { N: 12, Re: -1e21, beta: 0, itmax: 0 }]]) {
    const dados = CaseVariants.study(realVolumes, caseValues);
    const run = runNative(Buffer.from(dados));
    assert.equal(run.exitStatus, 0, Buffer.from(dados).toString());
    const head = run.files["saida.txt"].subarray(0, 1024).toString("latin1");
    assert.deepEqual(CaseVariants.reported(head), { ...caseValues, N: realVolumes + 2 });
  }
  assert.deepEqual(CaseVariants.reported(""), {});
});
