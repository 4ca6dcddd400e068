// The console program, build/burgers, run on a dados.txt in a fresh folder
// holding only that file, COMSPEC naming a stub that records its arguments
// ("/c" and the command text), one command a line.
"use strict";

const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { spawnSync } = require("node:child_process");

const program = path.resolve(__dirname, "../../build/burgers");

function runNative(dados) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "burgers-native-"));
  try {
    const work = path.join(folder, "work");
    const log = path.join(folder, "log");
    const stub = path.join(folder, "comspec");
    fs.mkdirSync(work);
    fs.writeFileSync(stub, `#!/bin/sh\nprintf '%s\\n' "$*" >> '${log}'\n`, { mode: 0o755 });
    fs.writeFileSync(path.join(work, "dados.txt"), dados);
    const child = spawnSync(program, [], {
      cwd: work, env: { ...process.env, COMSPEC: stub }, stdio: ["ignore", "ignore", "pipe"],
    });
    if (child.error) throw child.error;
    const files = {};
    for (const name of fs.readdirSync(work)) files[name] = fs.readFileSync(path.join(work, name));
    const commands = fs.existsSync(log) ? fs.readFileSync(log, "latin1").split("\n").slice(0, -1) : [];
    return { exitStatus: child.status, standardError: child.stderr, files, commands };
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

module.exports = { runNative };
