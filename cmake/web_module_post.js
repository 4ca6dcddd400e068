// The module's own bytes, embedded in this file, so that web/run-case.js
// compiles them once and instantiates the compiled module for every run.
Module["burgersWasmBytes"] = function () {
  return tryParseAsDataURI(wasmBinaryFile);
};
