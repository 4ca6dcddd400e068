// What a case will cost the browser, told before it runs: whether it re-runs
// as it is edited, and the memory it needs, so that a case the browser cannot
// hold is refused at once instead of growing the tab until it dies.
"use strict";

const RunEstimate = (() => {
  // Cases re-run as they are edited while N·(itmax + reportCost) stays under
  // liveLimit. Measured here: an iteration costs about 9 ns per volume, and a
  // volume's lines in the report and the plots cost about as much as 550
  // iterations over it. Larger cases wait for the Run button.
  const liveLimit = 5000000;
  const reportCost = 550;

  const arrays = 8; // x, u, ua, aw, ae, ap, bp and S, a double per volume each
  const reportLine = 112; // bytes, the widest line of saida.txt with its CR LF
  const profileLine = 72; // a line of u.dat
  const historyLine = 36; // a line of ucentral.dat

  const live = (N, itmax) => Math.abs(N) * (Math.max(itmax, 0) + reportCost) <= liveLimit;

  // The longest a run may stay silent before its worker is taken as dead:
  // twenty times its expected time (9 ns per volume and iteration), and ten
  // seconds more for a slow or busy machine. A run tells its progress at
  // every percent of its iterations.
  const patience = (N, itmax) => 10000 + 20 * Math.abs(N) * (Math.max(itmax, 0) + reportCost) * 9e-6;

  // The most bytes each file takes: saida.txt 2·N + 29 lines, u.dat N
  // lines, ucentral.dat itmax lines.
  const files = (N, itmax) => ({
    "saida.txt": Math.max(2 * N + 29, 0) * reportLine,
    "u.dat": Math.max(N, 0) * profileLine,
    "ucentral.dat": Math.max(itmax, 0) * historyLine,
  });
  const fileBytes = (N, itmax) => Object.values(files(N, itmax)).reduce((total, bytes) => total + bytes, 0);

  // The memory a run needs: the module's memory grows by doubling, so up to
  // twice the arrays; the files live in the worker's file system (which also
  // grows by doubling), are read out once and handed to the page.
  function bytesNeeded(N, itmax) {
    if (N < 1) return 0;
    return 2 * arrays * 8 * N + 3 * fileBytes(N, itmax);
  }

  // What the page allows itself: the module's 2 GiB, less on a device that
  // says it has little memory (Chromium tells it, in GiB, up to 8).
  function budget(deviceMemory) {
    const most = 2 * 1024 ** 3;
    return deviceMemory ? Math.min(most, (deviceMemory * 1024 ** 3) / 4) : most;
  }

  return { live, patience, files, fileBytes, bytesNeeded, budget };
})();

if (typeof module !== "undefined") module.exports = RunEstimate;
