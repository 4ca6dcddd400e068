// Runs the program once on the bytes of a dados.txt: in a page, in a worker
// built from a Blob that holds burgers-module.js and this script, or in Node
// through require. Each run gets a fresh instance of the module, in a folder
// that holds only dados.txt, so that a failure stop, which leaves the module
// in the middle of what it was doing, never reaches the next run.
(function (scope) {
  'use strict';

  const FOLDER = '/caso';

  // The module's factory: a global where burgers-module.js was loaded as a
  // script, the file beside this one in Node.
  function moduleFactory() {
    if (typeof createBurgersModule === 'function') return createBurgersModule;
    return require('./burgers-module.js');
  }

  // The module compiled once, on the first run; every run instantiates it
  // anew, which costs far less than compiling.
  let compiling = null;

  // A fresh instance of the module whose imports talk to `host`. The bytes
  // come from the module itself, so nothing is fetched.
  function createInstance(host) {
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
      moduleFactory()(settings).then(resolve, reject);
    });
  }

  // Every run ends by throwing one of these out of the module, normal end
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

  async function runBurgersCase(dados, options = {}) {
    // Bytes from another realm too, as a worker's message brings them.
    if (Object.prototype.toString.call(dados) !== '[object Uint8Array]') {
      throw new TypeError('runBurgersCase: dados.txt must be given as bytes (a Uint8Array)');
    }
    const onProgress = options.onProgress || (() => {});
    const standardError = [];
    const commands = [];
    const instance = await createInstance({
      standardError: (bytes) => standardError.push(bytes),
      command: (text) => commands.push(text),
      progress: (iteration, itmax) => onProgress(iteration, itmax),
      endOfRun: (status) => new EndOfRun(status),
    });
    const FS = instance.FS;
    FS.mkdir(FOLDER);
    FS.chdir(FOLDER);
    FS.writeFile('dados.txt', dados);
    let exitStatus;
    try {
      instance._burgers_run();
      throw new Error('runBurgersCase: the run returned without ending');
    } catch (thrown) {
      if (!(thrown instanceof EndOfRun)) throw thrown;
      exitStatus = thrown.status;
    }
    const files = {};
    for (const name of FS.readdir(FOLDER)) {
      if (FS.isFile(FS.stat(name).mode)) files[name] = FS.readFile(name);
    }
    return { exitStatus, standardError: joined(standardError), files, commands };
  }

  scope.runBurgersCase = runBurgersCase;
  if (typeof module === 'object' && module.exports) module.exports = { runBurgersCase };
})(typeof self !== 'undefined' ? self : globalThis);
