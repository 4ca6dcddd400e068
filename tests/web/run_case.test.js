// runBurgersCase itself: runs that follow a failure stop, the progress it
// reports, what it refuses, and the worker's copy of it in worker-sources.js;
// readBurgersParameters, the program's reader as the page's fields use it.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const vm = require('node:vm');

const buildWeb = path.resolve(__dirname, '..', '..', 'build-web');
const { runBurgersCase, readBurgersParameters } = require(path.join(buildWeb, 'run-case.js'));

const dados = (N, Re, beta, itmax) => new Uint8Array(Buffer.from(`${N}\r\n${Re}\r\n${beta}\r\n${itmax}\r\n`, 'latin1'));
const example = dados(52, '10.0', '0.5', 200);

test('a failure stop reaches no later run', async () => {
  const before = await runBurgersCase(example);
  assert.equal(before.exitStatus, 0);
  // Stops in the arithmetic, in a READ, at the start and deep in the iterations.
  for (const stopping of [dados(2, '1.0', '0.5', 10), new Uint8Array(0), dados(4, '-10', '5', 300)]) {
    const stopped = await runBurgersCase(stopping);
    assert.equal(stopped.exitStatus, 1);
    const after = await runBurgersCase(example);
    assert.deepEqual(after, before);
  }
});

// The module's memory may grow to 2 GiB, which stands for the machine's
// memory of a native run: arrays beyond it give the allocation stop.
test('arrays beyond the module\'s memory stop the run with the allocation frame', async () => {
  for (const N of [300000000, 2147483647]) {
    const stopped = await runBurgersCase(dados(N, '10.0', '0.5', 1));
    assert.equal(stopped.exitStatus, 1, `N = ${N}`);
    assert.equal(Buffer.from(stopped.standardError).toString('latin1'),
      '\r\nrun-time error F6772\r\n- not enough memory for array\r\n', `N = ${N}`);
    assert.deepEqual(Object.keys(stopped.files), ['dados.txt'], `N = ${N}`);
  }
});

test('progress comes as iterations end, up to the last, and not after a stop', async () => {
  const cases = [
    // itmax, dados, the last iteration reported
    { name: 'example', dados: example, itmax: 200, last: 200 },
    { name: 'fewer iterations than percents', dados: dados(10, '1.0', '0.5', 7), itmax: 7, last: 7 },
    { name: 'no iteration', dados: dados(10, '1.0', '0.5', 0), itmax: 0, last: undefined },
    { name: 'overflow in iteration 125', dados: dados(4, '-10', '5', 300), itmax: 300, last: 123 },
  ];
  for (const c of cases) {
    const reports = [];
    await runBurgersCase(c.dados, { onProgress: (iteration, itmax) => reports.push([iteration, itmax]) });
    assert.equal(reports.at(-1)?.[0], c.last, c.name);
    assert.ok(reports.length <= 100, `${c.name}: ${reports.length} reports`);
    for (let i = 0; i < reports.length; ++i) {
      assert.equal(reports[i][1], c.itmax, c.name);
      assert.ok(reports[i][0] > (i > 0 ? reports[i - 1][0] : 0), `${c.name}: reports in order`);
    }
  }
});

test('a failure in onProgress reaches the caller, and the next run is whole', async () => {
  await assert.rejects(runBurgersCase(example, { onProgress: () => { throw new Error('page fault'); } }),
    /page fault/);
  assert.equal((await runBurgersCase(example)).exitStatus, 0);
});

test('dados.txt must be bytes: text would be encoded in UTF-8, not Windows-1252', async () => {
  await assert.rejects(runBurgersCase('52\r\n10.0\r\n0.5\r\n200\r\n'), TypeError);
});

// The page builds its worker from this string: in a global like a worker's,
// without require or module, the concatenated scripts must define
// runBurgersCase, and it must run the case as here.
test('worker-sources.js runs the case in a worker-like global', async () => {
  const page = vm.createContext({});
  vm.runInContext(fs.readFileSync(path.join(buildWeb, 'worker-sources.js'), 'utf8'), page);
  const worker = vm.createContext({
    WebAssembly, console, TextDecoder, atob, setTimeout, clearTimeout,
    location: { href: 'blob:null/worker' },
    importScripts() {},
  });
  worker.self = worker;
  vm.runInContext(page.BURGERS_WORKER_SOURCES, worker);
  const bytes = new (vm.runInContext('Uint8Array', worker))(example);  // of the worker's realm, as a message brings it
  const inWorker = await worker.runBurgersCase(bytes);
  const here = await runBurgersCase(example);
  assert.equal(inWorker.exitStatus, here.exitStatus);
  assert.deepEqual([...inWorker.commands], here.commands);  // an array of this realm
  assert.deepEqual(Object.keys(inWorker.files).sort(), Object.keys(here.files).sort());
  for (const name of Object.keys(here.files)) {
    assert.ok(Buffer.from(inWorker.files[name]).equals(Buffer.from(here.files[name])), name);
  }
});

// What the free-format reader makes of each value, and where it stops: the
// values read before a failure, the failure's number, which value and line.
test('the fields read each value as a run reads it, and a READ failure names its value and line', async () => {
  const cases = [
    { text: '52       N      numero\n10.0     Re\n0.5      beta\n200      itmax\n', values: [52, 10, 0.5, 200] },
    { text: '\n \t\n21\r\n1d2\r\n.5 beta\r\n\r\n-7', values: [21, 100, 0.5, -7] },
    { text: '21 100\n1.0+2\n0,5\n5/', values: [21, 100, 0, 5] },
    { text: '3*7\n\n2.5e-1\n4\n', values: [7, 0.25, 4, undefined], failure: { number: 6501, place: 3, line: 5 } },
    { text: '21.0\n1E2\n+2.5e-1\n\t9 itmax', values: [], failure: { number: 6101, place: 0, line: 1 } },
    { text: '21\n\n\n1e999\n', values: [21], failure: { number: 6102, place: 1, line: 4 } },
    { text: '5\nx\n0.5\n10\n', values: [5], failure: { number: 6103, place: 1, line: 2 } },
    { text: '2147483648\n1\n1\n1\n', values: [], failure: { number: 6100, place: 0, line: 1 } },
    { text: "5\n1\n'1.0'\n1\n", values: [5, 1], failure: { number: 6504, place: 2, line: 3 } },
    { text: '21\n100.0\n0.5\n', values: [21, 100, 0.5], failure: { number: 6501, place: 3, line: 4 } },
    { text: '21\n100.0\n0.5', values: [21, 100, 0.5], failure: { number: 6501, place: 3, line: 4 } },
    { text: '', values: [], failure: { number: 6501, place: 0, line: 1 } },
  ];
  for (const c of cases) {
    const dados = new Uint8Array(Buffer.from(c.text, 'latin1'));
    const { values, failure } = await readBurgersParameters(dados);
    assert.deepEqual(values.slice(0, 4), c.values.filter((v) => v !== undefined), JSON.stringify(c.text));
    if (!c.failure) {
      assert.equal(failure, null, JSON.stringify(c.text));
      continue;
    }
    const { frame, ...where } = failure;
    assert.deepEqual(where, c.failure, JSON.stringify(c.text));
    // The frame is the one a run of the same file writes.
    const run = await runBurgersCase(dados);
    assert.deepEqual(Buffer.from(frame), Buffer.from(run.standardError), JSON.stringify(c.text));
  }
});
