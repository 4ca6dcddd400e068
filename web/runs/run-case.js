// Runs the program once on the bytes of a dados.txt, or reads its four values
// with the program's own reader: in a page, in a worker built from a Blob
// that holds burgers-module.js and this script, or in Node through require.
// Each call gets a fresh instance of the module, in a folder that holds only
// dados.txt, so that a failure stop, which leaves the module in the middle of
// what it was doing, never reaches the next call.
(function (scope) {
  'use strict';

  const FOLDER = '/caso';

  // The module's factory: a global where burgers-module.js was loaded as a
  // script, the file beside this one in Node.
  function moduleFactory() {
    if (typeof createBurgersModule === 'function') return createBurgersModule;
    return require('./burgers-module.js');
  }

  // The module compiled once, on the first call; every call instantiates it
  // anew, which costs far less than compiling.
  let compiling = null;

  // A fresh instance of the module whose imports talk to `host`, whose
  // handlers are set when the instance is used. The bytes come from the
  // module itself, so nothing is fetched.
  function createInstance() {
    const host = {};
    return new Promise((resolve, reject) => {
      const settings = {
        burgersHost: host,
        instantiateWasm(imports, receiveInstance) {
          if (compiling === null) compiling = WebAssembly.compile(settings.burgersWasmBytes());
          compiling
            .then((compiled) => WebAssembly.instantiate(compiled, imports))
            .then((instance) => receiveInstance(instance))
            .catch(reject);
          return {};
        },
      };
      moduleFactory()(settings).then((instance) => resolve({ instance, host }), reject);
    });
  }

  // One instance made ahead of need: the next call finds it ready, so that a
  // slider's run does not wait for an instantiation.
  let spare = null;
  function takeInstance() {
    const taken = spare || createInstance();
    spare = null;
    return taken;
  }
  function prepareSpare() {
    if (spare !== null) return;
    spare = createInstance();
    spare.catch(() => { spare = null; });
  }

  // Every call ends by throwing one of these out of the module, normal end
  // included; anything else thrown is a fault and goes to the caller.
  class EndOfRun {
    constructor(status) {
      this.status = status;
    }
  }

  function joined(chunks) {
    const bytes = new Uint8Array(chunks.reduce((total, chunk) => total + chunk.length, 0));
    let at = 0;
    for (const chunk of chunks) {
      bytes.set(chunk, at);
      at += chunk.length;
    }
    return bytes;
  }

  // Calls `entry` of a fresh instance in a folder holding `dados`, its
  // imports going to `handlers`; the status and the standard error bytes.
  async function call(entry, dados, handlers) {
    // Bytes from another realm too, as a worker's message brings them.
    if (Object.prototype.toString.call(dados) !== '[object Uint8Array]') {
      throw new TypeError('burgers: dados.txt must be given as bytes (a Uint8Array)');
    }
    const { instance, host } = await takeInstance();
    if (handlers.instanceReady) handlers.instanceReady();
    const standardError = [];
    Object.assign(host, {
      standardError: (bytes) => standardError.push(bytes),
      command: () => {},
      progress: () => {},
      instanceReady: null,
      fileSize: () => 0,
      endOfRun: (status) => new EndOfRun(status),
    }, handlers);
    const FS = instance.FS;
    FS.mkdir(FOLDER);
    FS.chdir(FOLDER);
    FS.writeFile('dados.txt', dados);
    let exitStatus;
    try {
      instance[entry]();
      throw new Error(`burgers: ${entry} returned without ending`);
    } catch (thrown) {
      if (!(thrown instanceof EndOfRun)) throw thrown;
      exitStatus = thrown.status;
    } finally {
      // Made once the caller has had its answer, not in its way.
      setTimeout(prepareSpare);
    }
    return { exitStatus, standardError: joined(standardError), FS, instance };
  }

  // options.files: the most bytes each file will take, by name, when known:
  // their storage is set aside at once instead of grown as they are written.
  async function runBurgersCase(dados, options = {}) {
    const onProgress = options.onProgress || (() => {});
    const sizes = options.files || {};
    const commands = [];
    const { exitStatus, standardError, FS, instance } = await call('_burgers_run', dados, {
      instanceReady: options.onInstance,
      command: (text) => commands.push(text),
      progress: (iteration, itmax) => onProgress(iteration, itmax),
      fileSize: (name) => sizes[name] || 0,
    });
    const files = {};
    for (const name of FS.readdir(FOLDER)) {
      if (FS.isFile(FS.stat(name).mode)) files[name] = instance.burgersFileBytes(name);
    }
    return { exitStatus, standardError, files, commands };
  }

  // The line (from 1) the reader stopped on: the one holding the byte that
  // ended its last value, or at the end of the file the one after the last.
  function lineOf(dados, bytesTaken, atEnd) {
    const count = (end) => dados.subarray(0, end).reduce((n, byte) => n + (byte === 0x0a ? 1 : 0), 0);
    if (atEnd) return count(dados.length) + (dados.length > 0 && dados[dados.length - 1] !== 0x0a ? 2 : 1);
    return count(bytesTaken > 0 && dados[bytesTaken - 1] === 0x0a ? bytesTaken - 1 : bytesTaken) + 1;
  }

  // The values N, Re, beta and itmax as a run would read them: { values,
  // failure }, values holding those read before a READ failure, failure
  // null or { number, place, line, frame } (place: 0 for N to 3 for itmax).
  async function readBurgersParameters(dados) {
    const values = [];
    let failure = null;
    const { standardError } = await call('_burgers_read_parameters', dados, {
      valueRead: (place, value) => { values[place] = value; },
      readFailure: (number, bytesTaken, atEnd) => {
        failure = { number, place: values.length, line: lineOf(dados, bytesTaken, atEnd) };
      },
    });
    if (failure) failure.frame = standardError;
    return { values, failure };
  }

  scope.runBurgersCase = runBurgersCase;
  scope.readBurgersParameters = readBurgersParameters;
  if (typeof module === 'object' && module.exports) module.exports = { runBurgersCase, readBurgersParameters };
})(typeof self !== 'undefined' ? self : globalThis);
