// Times the page in headless Chromium (build-web/ and build/burgers must be
// built): how long the example case takes from a change to its redrawn
// results, and the large grid (N = 100002, itmax = 100) from the Run button
// to its results in the page against the console program on the same file,
// the two interleaved. Run: node bench/web-page.js [changes] [large runs]
"use strict";

const path = require("node:path");
const { performance } = require("node:perf_hooks");
const { launch, settled, runsShown, root } = require(path.join(__dirname, "../tests/web/chromium-session"));
const { runNative } = require(path.join(__dirname, "../tests/web/native-run"));

const changes = Number(process.argv[2] || 100);
const largeRuns = Number(process.argv[3] || 5);
const large = Buffer.from("100002\n10.0\n0.5\n100\n");
const median = require("./median");
const summary = (values) =>
  `median ${median(values).toFixed(1)} ms (min ${Math.min(...values).toFixed(1)}, max ${Math.max(...values).toFixed(1)}, n = ${values.length})`;

// In the page: from the slider's input event to the frame after the new
// results are shown, alternating beta between two values.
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
    const times = [];
    for (let k = 0; k < count; k++) {
      await nextFrame();
      const before = Number(document.body.dataset.runs);
      const start = performance.now();
      slider.value = k % 2 ? "0.5" : "0.55";
      slider.dispatchEvent(new Event("input", { bubbles: true }));
      await shownAfter(before);
      await nextFrame();
      times.push(performance.now() - start);
    }
    return times;
  })();
}

(async () => {
  const chromium = await launch();
  try {
    const page = await chromium.open();
    console.log(`example case (N = 52, itmax = 200), change to redraw: ${summary(await page.evaluate(timeChanges, changes))}`);
    await page.close();

    const hash = "#dados=" + [...large].map((b) => "%" + b.toString(16).padStart(2, "0")).join("");
    const big = await chromium.open(hash);
    const inPage = [];
    const native = [];
    for (let k = 0; k < largeRuns; k++) {
      const runs = await runsShown(big);
      const start = performance.now();
      await big.click("#run");
      await settled(big, runs);
      await big.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0))));
      inPage.push(performance.now() - start);
      const nativeStart = performance.now();
      const result = runNative(large);
      native.push(performance.now() - nativeStart);
      if (result.exitStatus !== 0) throw new Error("the console run failed");
    }
    console.log(`N = 100002, itmax = 100, Run to results shown in the page: ${summary(inPage)}`);
    console.log(`N = 100002, itmax = 100, console program build/burgers:    ${summary(native)}`);
    console.log(`ratio of the medians: ${(median(inPage) / median(native)).toFixed(2)}`);
    await big.close();
  } finally {
    await chromium.close();
  }
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
