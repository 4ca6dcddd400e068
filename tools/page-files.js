// Names the page's files for its service worker (web/sw.js):
// node tools/page-files.js FOLDER VERSION writes FOLDER/page-files.js with
// every file of the folder but the worker's own two, and a build name made of
// the version and a digest of those files, so that any change makes a new store.
"use strict";

const crypto = require("node:crypto");
const fs = require("node:fs");
const path = require("node:path");

const [folder, version] = process.argv.slice(2);
const own = new Set(["sw.js", "page-files.js"]);
const files = fs.readdirSync(folder, { withFileTypes: true })
  .filter((entry) => entry.isFile() && !own.has(entry.name))
  .map((entry) => entry.name)
  .sort();
const digest = crypto.createHash("sha256");
for (const name of files) digest.update(`${name}\0`).update(fs.readFileSync(path.join(folder, name)));
const build = `${version}-${digest.digest("hex").slice(0, 12)}`;
fs.writeFileSync(path.join(folder, "page-files.js"),
  `var BURGERS_PAGE_BUILD = ${JSON.stringify(build)};\n` +
  `var BURGERS_PAGE_FILES = ${JSON.stringify(["./", ...files])};\n`);
