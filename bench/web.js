// Times of the browser build under Node, whole runs through runBurgersCase
// (instantiation, dados.txt in, every file out), beside the native program:
//   - the shipped example (N = 52, itmax = 200): CALLS calls after a warm-up,
//     median and 90th percentile per call;
//   - N = 100002, itmax = 100: ROUNDS rounds, each running the browser build
//     and then the native build/burgers (and build-checked/burgers, when
//     built) on the same dados.txt, so that the host's noise falls on all
//     alike; the native times are of the whole process, its four commands
//     started through COMSPEC=/bin/true. Medians, and web / native.
// Run by bench/web.sh, which builds what it needs.
'use strict';
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const root = path.resolve(__dirname, '..');
const { runBurgersCase } = require(path.join(root, 'build-web', 'run-case.js'));
const rounds = Number(process.env.ROUNDS || 5);
const calls = Number(process.env.CALLS || 200);

const median = require('./median');
const percentile90 = (values) => [...values].sort((a, b) => a - b)[Math.ceil(values.length * 0.9) - 1];

async function timeWeb(dados) {
  const start = performance.now();
  const result = await runBurgersCase(dados);
  const elapsed = performance.now() - start;
  if (result.exitStatus !== 0) throw new Error('the browser build stopped');
  return elapsed;
}

function timeNative(program, dados) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'burgers-bench-'));
  try {
    fs.writeFileSync(path.join(work, 'dados.txt'), dados);
    const start = performance.now();
    const run = spawnSync(program, [], { cwd: work, env: { COMSPEC: '/bin/true' } });
    const elapsed = performance.now() - start;
    if (run.status !== 0) throw new Error(`${program} ended with ${run.status}`);
    return elapsed;
  } finally {
    fs.rmSync(work, { recursive: true });
  }
}

async function main() {
  const example = new Uint8Array(fs.readFileSync(path.join(root, 'examples', 'exemplo', 'dados.txt')));
  for (let i = 0; i < 20; ++i) await timeWeb(example);
  const exampleTimes = [];
  for (let i = 0; i < calls; ++i) exampleTimes.push(await timeWeb(example));
  console.log(`example (N = 52, itmax = 200), ${calls} calls: median ${median(exampleTimes).toFixed(2)} ms,` +
              ` 90th percentile ${percentile90(exampleTimes).toFixed(2)} ms per call`);

  const large = new Uint8Array(Buffer.from('100002\r\n10.0\r\n0.5\r\n100\r\n', 'latin1'));
  const natives = [['native', path.join(root, 'build', 'burgers')],
                   ['native checked', path.join(root, 'build-checked', 'burgers')]]
    .filter(([, program]) => fs.existsSync(program));
  const times = { web: [] };
  for (const [name] of natives) times[name] = [];
  for (let round = 0; round < rounds; ++round) {
    times.web.push(await timeWeb(large));
    for (const [name, program] of natives) times[name].push(timeNative(program, large));
  }
  console.log(`N = 100002, itmax = 100, ${rounds} interleaved rounds, median per run:`);
  const web = median(times.web);
  console.log(`  ${'web (Node)'.padEnd(16)} ${web.toFixed(1).padStart(8)} ms`);
  for (const [name] of natives) {
    const native = median(times[name]);
    console.log(`  ${name.padEnd(16)} ${native.toFixed(1).padStart(8)} ms   web / ${name} = ${(web / native).toFixed(2)}`);
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
