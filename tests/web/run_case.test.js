// runBurgersCase itself: runs that follow a failure stop, the progress it
// reports, what it refuses, and the worker's copy of it in worker-sources.js.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const vm = require('node:vm');

const buildWeb = path.resolve(__dirname, '..', '..', 'build-web');
const { runBurgersCase } = require(path.join(buildWeb, 'run-case.js'));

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
