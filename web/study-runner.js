// Runs a grid study off the page's thread: the case on each grid in turn, in
// a worker of its own made from the module's source text, so that stopping
// the study ends that worker and nothing else. Only the end of each report,
// where the error and the means stand, comes back.
"use strict";

const StudyRunner = (() => {
  function workerMain() {
    const summaryBytes = 1024; // the report's last lines: the means and the L1 norms
    self.onmessage = async (event) => {
      const { grids } = event.data;
      for (let index = 0; index < grids.length; index++) {
        let result;
        try {
          result = await runBurgersCase(grids[index].dados);
        } catch (error) {
          self.postMessage({ index, error: String((error && error.stack) || error) });
          return;
        }
        const saida = result.files["saida.txt"] || new Uint8Array(0);
        const summary = saida.slice(Math.max(0, saida.length - summaryBytes));
        self.postMessage({ index, exitStatus: result.exitStatus, standardError: result.standardError, summary },
                         [summary.buffer, result.standardError.buffer]);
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

  // A real as a student writes it in dados.txt: with a decimal point.
  function realText(value) {
    const text = String(value);
    return /[.e]/.test(text) ? text : `${text}.0`;
  }

  // dados.txt of one grid of the study: the case's Re, beta and itmax.
  function dados(realVolumes, values) {
    return Windows1252.encode(`${realVolumes + 2}\r\n${realText(values.Re)}\r\n${realText(values.beta)}\r\n${values.itmax}\r\n`);
  }

  // handlers: onGrid(index, { exitStatus, standardError, summary }),
  // onDone(), onError(text). Returns the study's stop.
  function start(realVolumes, values, handlers) {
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
        handlers.onGrid(message.index, message);
      }
    };
    worker.onerror = (event) => {
      event.preventDefault();
      worker.terminate();
      handlers.onError(event.message || "");
    };
    worker.postMessage({ grids: realVolumes.map((n) => ({ dados: dados(n, values) })) });
    return () => worker.terminate();
  }

  return { start, dados };
})();
