// Times the page in headless Chromium against its targets (build-web/ and
// build/burgers must be built):
//   - a slider dragged on the example: from the input event to the frame with
//     the new result, median and 95th percentile over CHANGES changes
//     (targets 16 ms and 33 ms), and where the time goes: the instance, the
//     run with its files, reading the files into columns, drawing each plot
//     and the report; the rest is the messages and the wait for the frame;
//   - N = 1000002, itmax = 100: from the Run click to the results on screen,
//     median of ROUNDS, each run beside the console program on the same file,
//     interleaved (target: 1.5 times the console's); the longest main-thread
//     task in that time (target: 100 ms); the page's JavaScript memory after
//     the run, against the size of the three files (target: 1.5 times); the
//     same parts as for the slider.
// Run: node bench/web-page.js [page folder, build-web by default]
"use strict";

const fs = require("node:fs");
const path = require("node:path");
const { performance } = require("node:perf_hooks");
const { launch, settled, runsShown, root, escaped } = require(path.join(__dirname, "../tests/web/browser-session"));
const { runNative } = require(path.join(__dirname, "../tests/web/native-run"));

const folder = path.resolve(process.argv[2] || path.join(root, "build-web"));
const address = `file://${path.join(folder, "index.html")}`;
const changes = Number(process.env.CHANGES || 100);
const rounds = Number(process.env.ROUNDS || 5);
const large = Buffer.from("1000002\n10.0\n0.5\n100\n");
const sorted = (values) => [...values].sort((a, b) => a - b);
const median = require("./median");
const percentile95 = (values) => sorted(values)[Math.ceil(values.length * 0.95) - 1];
const ms = (value) => `${value.toFixed(1)} ms`;

// The page's own performance measures of the parts of its runs, by name.
function measuredParts() {
  return performance.getEntriesByType("measure").filter((m) => m.name.startsWith("burgers-"))
    .reduce((all, m) => ({ ...all, [m.name]: [...(all[m.name] || []), m.duration] }), {});
}

// In the page: from the slider's input event to the frame that paints the
// new results, alternating beta between two values; the parts of each run
// the page records as performance measures.
function timeChanges(count) {
  const slider = document.getElementById("slider-beta");
  const nextFrame = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
  const shownAfter = (before) => new Promise((resolve) => {
    const observer = new MutationObserver(() => {
      if (Number(document.body.dataset.runs) > before && document.body.dataset.state === "idle") {
        observer.disconnect();
        resolve();
      }
    });
    observer.observe(document.body, { attributes: true });
  });
  return (async () => {
    performance.clearMeasures();
    const times = [];
    for (let k = 0; k < count; k++) {
      await nextFrame();
      const before = Number(document.body.dataset.runs);
      const start = performance.now();
      slider.value = k % 2 ? "0.5" : "0.55";
      slider.dispatchEvent(new Event("input", { bubbles: true }));
      await shownAfter(before);
      // The frame that paints the new result begins with this callback.
      await new Promise((resolve) => requestAnimationFrame(resolve));
      times.push(performance.now() - start);
    }
    return { times, parts: measuredParts() };
  })();
}

function printParts(parts) {
  for (const [name, values] of Object.entries(parts)) console.log(`  ${name.padEnd(22)} median ${ms(median(values))}`);
}

// Watches the page's long tasks from now on.
function watchLongTasks() {
  window.longestTask = 0;
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) window.longestTask = Math.max(window.longestTask, entry.duration);
  }).observe({ type: "longtask" });
}

(async () => {
  const chromium = await launch();
  try {
    const page = await chromium.open("", true, address);
    await page.evaluate(`${measuredParts}`);
    const { times, parts } = await page.evaluate(timeChanges, changes);
    console.log(`page: ${folder}`);
    console.log(`example, slider input to the frame with its result, ${changes} changes: ` +
                `median ${ms(median(times))}, 95th percentile ${ms(percentile95(times))} (targets 16 and 33 ms)`);
    printParts(parts);
    await page.close();

    if (rounds === 0) return;
    const hash = "#dados=" + escaped(large);
    const big = await chromium.open(hash, true, address);
    const session = await big.createCDPSession();
    const inPage = [];
    const native = [];
    const longest = [];
    let fileBytes = 0;
    await big.evaluate(`${measuredParts}`);
    await big.evaluate(() => performance.clearMeasures());
    for (let k = 0; k < rounds; k++) {
      await big.evaluate(watchLongTasks);
      const runs = await runsShown(big);
      const start = performance.now();
      await big.click("#run");
      await settled(big, runs);
      await big.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0))));
      inPage.push(performance.now() - start);
      longest.push(await big.evaluate(() => window.longestTask));
      const nativeStart = performance.now();
      const result = runNative(large);
      native.push(performance.now() - nativeStart);
      if (result.exitStatus !== 0) throw new Error("the console run failed");
      fileBytes = ["saida.txt", "u.dat", "ucentral.dat"].reduce((sum, name) => sum + result.files[name].length, 0);
    }
    await session.send("HeapProfiler.collectGarbage");
    const heap = await session.send("Runtime.getHeapUsage");
    const used = heap.usedSize + (heap.backingStorageSize || 0) + (heap.embedderHeapUsedSize || 0);
    console.log(`N = 1000002, itmax = 100, ${rounds} rounds interleaved with the console program:`);
    console.log(`  Run click to results on screen:  median ${ms(median(inPage))} (min ${ms(Math.min(...inPage))}, max ${ms(Math.max(...inPage))})`);
    console.log(`  console program build/burgers:   median ${ms(median(native))}`);
    console.log(`  page / console: ${(median(inPage) / median(native)).toFixed(2)} (target 1.5)`);
    printParts(await big.evaluate(() => measuredParts()));
    console.log(`  longest main-thread task: median ${ms(median(longest))}, max ${ms(Math.max(...longest))} (target 100 ms)`);
    console.log(`  JavaScript memory after the run: ${(used / 1e6).toFixed(0)} MB (heap ${(heap.usedSize / 1e6).toFixed(0)} MB` +
                `, buffers ${((heap.backingStorageSize || 0) / 1e6).toFixed(0)} MB); the files: ${(fileBytes / 1e6).toFixed(0)} MB;` +
                ` ratio ${(used / fileBytes).toFixed(2)} (target 1.5)`);
    await big.close();
  } finally {
    await chromium.close();
  }
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
