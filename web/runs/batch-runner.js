// Runs a list of cases off the page's thread, one after another, in a worker
// of its own made from the module's source text: the pinned runs of a link or
// a preset, and the grids of a study. Stopping ends that worker and nothing
// else. What comes back of each run is the start and the end of its report
// (the case's values and the summary), and u.dat and ucentral.dat if asked.
"use strict";

const BatchRunner = (() => {
  function workerMain() {
    const edgeBytes = 1024; // the report's first lines hold the values, its last ones the summary
    self.onmessage = async (event) => {
      const { cases, withFiles } = event.data;
      for (let index = 0; index < cases.length; index++) {
        let result;
        try {
          result = await runBurgersCase(cases[index]);
        } catch (error) {
          self.postMessage({ index, error: String((error && error.stack) || error) });
          return;
        }
        const saida = result.files["saida.txt"] || new Uint8Array(0);
        const message = {
          index, exitStatus: result.exitStatus, standardError: result.standardError,
          head: saida.slice(0, edgeBytes), summary: saida.slice(Math.max(0, saida.length - edgeBytes)),
        };
        if (withFiles) {
          message.profile = result.files["u.dat"] || null;
          message.history = result.files["ucentral.dat"] || null;
        }
        const arrays = [message.standardError, message.head, message.summary, message.profile, message.history];
        self.postMessage(message, [...new Set(arrays.filter(Boolean).map((array) => array.buffer))]);
      }
      self.postMessage({ done: true });
    };
  }

  let url = null;
  function workerUrl() {
    if (url === null) {
      const source = `${BURGERS_WORKER_SOURCES}\n;(${workerMain.toString()})();\n`;
      url = URL.createObjectURL(new Blob([source], { type: "text/javascript" }));
    }
    return url;
  }

  // cases: dados.txt bytes each. handlers: onRun(index, message), onDone(),
  // onError(text). Returns the batch's stop.
  function start(cases, withFiles, handlers) {
    const worker = new Worker(workerUrl());
    worker.onmessage = (event) => {
      const message = event.data;
      if (message.done) {
        worker.terminate();
        handlers.onDone();
      } else if (message.error) {
        worker.terminate();
        handlers.onError(message.error);
      } else {
        handlers.onRun(message.index, message);
      }
    };
    worker.onerror = (event) => {
      event.preventDefault();
      worker.terminate();
      handlers.onError(event.message || "");
    };
    worker.postMessage({ cases, withFiles });
    return () => worker.terminate();
  }

  return { start };
})();
