// The module's own bytes, embedded in this file, for the instantiateWasm of
// web/runs/run-case.js: it compiles them once and instantiates the compiled module
// for every run. A function, since the bytes are set further down.
Module["burgersWasmBytes"] = function () {
  return tryParseAsDataURI(wasmBinaryFile);
};

// A file's storage grows by doubling, from the most bytes the page expects
// it to take when it says (burgersHost.fileSize). The file system's own
// policy, an eighth at a time past 1 MiB, copies a report of hundreds of
// megabytes some fifty times over as it is written, which cost more than
// the run itself.
Module["preRun"] = [].concat(Module["preRun"] || [], function () {
  MEMFS.expandFileStorage = function (node, needed) {
    var capacity = node.contents ? node.contents.length : 0;
    if (capacity >= needed) return;
    var grown = new Uint8Array(Math.max(needed, 2 * capacity, Module["burgersHost"].fileSize(node.name), 256));
    if (node.usedBytes > 0) grown.set(node.contents.subarray(0, node.usedBytes));
    node.contents = grown;
  };
});

// A file's bytes after a run, for the page: its own storage when nearly
// full, which spares copying hundreds of megabytes, else a copy.
Module["burgersFileBytes"] = function (path) {
  var node = FS.lookupPath(path).node;
  if (node.contents && node.usedBytes >= node.contents.length - (node.contents.length >> 4)) {
    return node.contents.subarray(0, node.usedBytes);
  }
  return FS.readFile(path);
};
