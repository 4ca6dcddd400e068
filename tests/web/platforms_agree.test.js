// The browser build against the native program on the platforms' table of
// whole runs (tests/e2e/platform_cases.cpp, printed as JSON by
// e2e_platform_cases_json): every file, the standard error bytes, the exit
// status and the commands started must agree, byte for byte. The page runs a
// case in a folder holding only dados.txt, so both sides start from that.
// tools/test-web builds both and runs this with node --test.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const path = require('node:path');
const { runNative } = require('./native-run');

const root = path.resolve(__dirname, '..', '..');
const { runBurgersCase } = require(path.join(root, 'build-web', 'run-case.js'));
const cases = JSON.parse(
  execFileSync(path.join(root, 'build', 'tests', 'e2e', 'e2e_platform_cases_json'), { encoding: 'latin1' }));

// The table's byte strings carry one byte a character.
const bytesOf = (text) => Buffer.from(text, 'latin1');

function recordsOf(bytes) {
  const text = Buffer.from(bytes).toString('latin1');
  return text === '' ? [] : text.replace(/\r\n$/, '').split('\r\n');
}

for (const c of cases) {
  test(c.name, async () => {
    const dados = bytesOf(c.files['dados.txt']);
    const web = await runBurgersCase(new Uint8Array(dados));
    const native = runNative(dados);

    // What the case was chosen to show, so that it cannot drift.
    assert.equal(web.exitStatus, c.exitStatus, 'exit status');
    assert.equal(Buffer.from(web.standardError).toString('latin1'), c.standardError, 'standard error');
    if (c.historyRecords !== null) {
      assert.equal(recordsOf(web.files['ucentral.dat']).length, c.historyRecords, 'history records');
    }

    assert.equal(web.exitStatus, native.exitStatus, 'exit status, web vs native');
    assert.deepEqual(Buffer.from(web.standardError), native.standardError, 'standard error, web vs native');
    assert.deepEqual(Object.keys(web.files).sort(), Object.keys(native.files).sort(), 'files left');
    for (const [name, bytes] of Object.entries(native.files)) {
      assert.ok(Buffer.from(web.files[name]).equals(bytes), `${name} differs, web vs native`);
    }
    // The page has no interpreter: it gets the command texts themselves.
    assert.deepEqual(web.commands.map((text) => `/c ${text}`), native.commands, 'commands');
  });
}
