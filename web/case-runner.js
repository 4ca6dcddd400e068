// Runs cases off the page's thread, in a worker made from the module's source
// text (a page opened from file:// may neither fetch nor start a worker from a
// file). One case runs at a time; a newer request supersedes older ones, and
// a superseded run's result is dropped.
"use strict";

const CaseRunner = (() => {
  // The worker's own part, appended to the module, runBurgersCase and
  // ResultFiles. The files and what the plots need of them come back as
  // transferred buffers, never copied.
  function workerMain() {
    const progressDelay = 200; // ms before a run tells its progress: a short one never does
    const progressInterval = 50; // ms between progress messages
    self.onmessage = async (event) => {
      const { id, dados } = event.data;
      let lastProgress = Date.now() + progressDelay - progressInterval;
      const onProgress = (iteration, itmax) => {
        const now = Date.now();
        if (now - lastProgress < progressInterval) return;
        lastProgress = now;
        self.postMessage({ id, progress: { iteration, itmax } });
      };
      let result;
      let digest;
      try {
        result = await runBurgersCase(dados, { onProgress });
        digest = ResultFiles.digest(result.files);
      } catch (error) {
        self.postMessage({ id, error: String((error && error.stack) || error) });
        return;
      }
      const arrays = [result.standardError, ...Object.values(result.files), digest.reportLines,
                      ...Object.values(digest.profile || {}), ...Object.values(digest.history || {})];
      const buffers = [...new Set(arrays.filter(Boolean).map((array) => array.buffer))];
      self.postMessage({ id, result, digest }, buffers);
    };
  }

  function workerUrl() {
    const source = `${BURGERS_WORKER_SOURCES}\n;(${workerMain.toString()})();\n`;
    return URL.createObjectURL(new Blob([source], { type: "text/javascript" }));
  }

  // handlers: onStart(request), onProgress(request, iteration, itmax),
  // onResult(request, result, digest), onError(request, text). A request is
  // { dados, small, ... }: a small one is left to finish when superseded, a
  // large one is stopped.
  function create(handlers) {
    const url = workerUrl();
    let worker = null;
    let running = null;
    let waiting = null;
    let nextId = 1;

    function startWorker() {
      worker = new Worker(url);
      worker.onmessage = (event) => {
        const message = event.data;
        if (!running || message.id !== running.id) return;
        if (message.progress) {
          handlers.onProgress(running, message.progress.iteration, message.progress.itmax);
          return;
        }
        const request = running;
        running = null;
        if (waiting) send(waiting);
        else if (message.error) handlers.onError(request, message.error);
        else handlers.onResult(request, message.result, message.digest);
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
      worker.postMessage({ id: request.id, dados: request.dados });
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
      if (request) restart();
      return request;
    }

    startWorker();
    return { run, stop };
  }

  return { create };
})();
