// Runs cases off the page's thread, in a worker made from the module's source
// text (a page opened from file:// may neither fetch nor start a worker from a
// file). One case runs at a time; a newer request supersedes older ones, and
// a superseded run's result is dropped.
"use strict";

const CaseRunner = (() => {
  // The worker's own part, appended to the module, runBurgersCase,
  // Decimation and ResultFiles. The files and what the plots need of them come back as
  // transferred buffers, never copied.
  function workerMain() {
    const progressDelay = 200; // ms before a run tells its progress: a short one never does
    const progressInterval = 50; // ms between progress messages
    self.onmessage = async (event) => {
      const { id, dados, columns, files } = event.data;
      let lastProgress = Date.now() + progressDelay - progressInterval;
      const onProgress = (iteration, itmax) => {
        const now = Date.now();
        if (now - lastProgress < progressInterval) return;
        lastProgress = now;
        self.postMessage({ id, progress: { iteration, itmax } });
      };
      let result;
      let digest;
      const timings = {};
      try {
        const begun = performance.now();
        let instanced = begun;
        result = await runBurgersCase(dados, { onProgress, files, onInstance: () => { instanced = performance.now(); } });
        const ran = performance.now();
        digest = ResultFiles.digest(result.files, columns);
        Object.assign(timings, { instance: instanced - begun, run: ran - instanced, files: performance.now() - ran });
      } catch (error) {
        self.postMessage({ id, error: String((error && error.stack) || error) });
        return;
      }
      const buffers = new Set();
      const collect = (value) => {
        if (ArrayBuffer.isView(value)) buffers.add(value.buffer);
        else if (value && typeof value === "object") Object.values(value).forEach(collect);
      };
      collect([result, digest]);
      self.postMessage({ id, result, digest, timings }, [...buffers]);
    };
  }

  function workerUrl() {
    const source = `${BURGERS_WORKER_SOURCES}\n;(${workerMain.toString()})();\n`;
    return URL.createObjectURL(new Blob([source], { type: "text/javascript" }));
  }

  // handlers: onStart(request), onProgress(request, iteration, itmax),
  // onResult(request, result, digest, timings), onError(request, text):
  // timings gives the worker's milliseconds for the instance, the run and
  // the files. A request is
  // { dados, values, small, patience, columns, ... }: values, the case's
  // N, Re, beta and itmax as read; a small one is left to finish when
  // superseded, a large one is stopped; patience is the longest silence in
  // ms before its worker is taken as dead; columns, the plots' width in
  // pixels.
  // The most bytes each file will take, once N and itmax are read: the
  // worker sets that much aside at once instead of growing the files.
  function fileSizes([N, , , itmax]) {
    return N !== undefined && itmax !== undefined ? RunEstimate.files(N, itmax) : undefined;
  }

  function create(handlers) {
    const url = workerUrl();
    let worker = null;
    let running = null;
    let waiting = null;
    let nextId = 1;

    // A worker the browser ends for want of memory may say nothing at all:
    // a run silent for longer than its request's patience is taken as dead.
    let watchdog = 0;
    function watch() {
      clearTimeout(watchdog);
      if (running && Number.isFinite(running.patience)) watchdog = setTimeout(died, running.patience, running);
    }
    function died(request) {
      if (running !== request) return;
      worker.onerror({ preventDefault() {}, message: "" });
    }

    function startWorker() {
      worker = new Worker(url);
      worker.onmessage = (event) => {
        const message = event.data;
        if (!running || message.id !== running.id) return;
        watch();
        if (message.progress) {
          handlers.onProgress(running, message.progress.iteration, message.progress.itmax);
          return;
        }
        const request = running;
        running = null;
        if (waiting) send(waiting);
        else if (message.error) handlers.onError(request, message.error);
        else handlers.onResult(request, message.result, message.digest, message.timings);
      };
      // A worker that fails or runs out of memory is replaced.
      worker.onerror = (event) => {
        event.preventDefault();
        const request = running;
        running = null;
        restart();
        if (waiting) send(waiting);
        else if (request) handlers.onError(request, event.message || "");
      };
    }

    function restart() {
      if (worker) worker.terminate();
      startWorker();
    }

    function send(request) {
      waiting = null;
      running = request;
      handlers.onStart(request);
      worker.postMessage({ id: request.id, dados: request.dados, columns: request.columns, files: fileSizes(request.values) });
      watch();
    }

    function run(request) {
      request.id = nextId++;
      if (!running) {
        send(request);
      } else if (running.small) {
        waiting = request;
      } else {
        restart();
        send(request);
      }
      return request.id;
    }

    // Ends the run at once with its worker; the request that was running,
    // or null.
    function stop() {
      const request = running;
      waiting = null;
      running = null;
      watch();
      if (request) restart();
      return request;
    }

    // True while a run of these bytes runs or waits.
    const requested = (dados) => [running, waiting].some((request) =>
      request !== null && request.dados.length === dados.length && request.dados.every((byte, i) => byte === dados[i]));

    startWorker();
    return { run, stop, requested };
  }

  return { create };
})();
