// Runs cases off the page's thread, in a worker made from the module's source
// text (a page opened from file:// may neither fetch nor start a worker from a
// file). One case runs at a time; a newer request supersedes older ones.
"use strict";

const CaseRunner = (() => {
  // The worker's own part, appended to the module and runBurgersCase.
  function workerMain() {
    const progressInterval = 50; // ms between progress messages
    self.onmessage = async (event) => {
      const { id, dados } = event.data;
      let lastProgress = 0;
      const onProgress = (iteration, itmax) => {
        const now = Date.now();
        if (now - lastProgress < progressInterval) return;
        lastProgress = now;
        self.postMessage({ id, progress: { iteration, itmax } });
      };
      let result;
      try {
        result = await runBurgersCase(dados, { onProgress });
      } catch (error) {
        self.postMessage({ id, error: String((error && error.stack) || error) });
        return;
      }
      const arrays = [result.standardError, ...Object.values(result.files)];
      const buffers = [...new Set(arrays.map((array) => array.buffer))];
      try {
        self.postMessage({ id, result }, buffers);
      } catch (notTransferable) {
        self.postMessage({ id, result });
      }
    };
  }

  function workerUrl() {
    const source = `${BURGERS_WORKER_SOURCES}\n;(${workerMain.toString()})();\n`;
    return URL.createObjectURL(new Blob([source], { type: "text/javascript" }));
  }

  // handlers: onStart(request), onProgress(iteration, itmax), onResult(result,
  // request), onError(text, request). A request is { dados, small, ... }: a
  // small one is left to finish when superseded, a large one is stopped.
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
          handlers.onProgress(message.progress.iteration, message.progress.itmax);
          return;
        }
        const request = running;
        running = null;
        if (message.error) handlers.onError(message.error, request);
        else handlers.onResult(message.result, request);
        if (waiting) send(waiting);
      };
      worker.onerror = (event) => {
        event.preventDefault();
        const request = running;
        running = null;
        restart();
        if (request) handlers.onError(event.message, request);
        if (waiting) send(waiting);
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
    }

    // True while a request runs or waits.
    const busy = () => running !== null || waiting !== null;

    startWorker();
    return { run, busy };
  }

  return { create };
})();
