// The module's own bytes, embedded in this file, for the instantiateWasm of
// web/runs/run-case.js: it compiles them once and instantiates the compiled module
// for every run. A function, since the bytes are set further down.
Module["burgersWasmBytes"] = function () {
  return tryParseAsDataURI(wasmBinaryFile);
};
