// The console program run on the same dados.txt in a fresh folder, with a
// command interpreter that only records what it is given.
"use strict";

const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { spawnSync } = require("node:child_process");
const { root } = require("./chromium-session");

function runNative(dados) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "burgers-native-"));
  const work = path.join(folder, "work");
  fs.mkdirSync(work);
  const stub = path.join(folder, "comspec");
  fs.writeFileSync(stub, `#!/bin/sh\nprintf '%s %s\\n' "$1" "$2" >> '${folder}/log'\n`, { mode: 0o755 });
  fs.writeFileSync(path.join(work, "dados.txt"), dados);
  const child = spawnSync(path.join(root, "build", "burgers"), [], {
    cwd: work, env: { ...process.env, COMSPEC: stub }, stdio: ["ignore", "ignore", "pipe"],
  });
  const files = {};
  for (const name of fs.readdirSync(work)) files[name] = fs.readFileSync(path.join(work, name));
  fs.rmSync(folder, { recursive: true, force: true });
  return { exitStatus: child.status, standardError: child.stderr, files };
}

module.exports = { runNative };
