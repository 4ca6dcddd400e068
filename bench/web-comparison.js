// Times the page's comparisons in headless Chromium (build-web/ must be built):
//   - a preset clicked on a case: from the click to the frame after both
//     pinned runs are drawn on the plots, median over ROUNDS clicks, the two
//     presets taking turns;
//   - the grid study of the example (Re = 10, beta = 0.5, itmax = 200) on
//     N - 2 = 10, 20, 40, 80, 160, 320: from the click to the frame after its
//     table is whole, median over ROUNDS studies.
// Run: node bench/web-comparison.js [page folder, build-web by default]
"use strict";

const path = require("node:path");
const { launch, root } = require(path.join(__dirname, "../tests/web/browser-session"));

const folder = path.resolve(process.argv[2] || path.join(root, "build-web"));
const address = `file://${path.join(folder, "index.html")}`;
const rounds = Number(process.env.ROUNDS || 9);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) / 2)];
const ms = (value) => `${value.toFixed(0)} ms`;

// In the page: clicks `selector` and resolves, once `done()` holds, with the
// time to the next frame after it.
function timeClick(selector, doneSource) {
  const done = new Function(`return (${doneSource})`);
  const nextFrame = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
  return new Promise((resolve) => {
    const start = performance.now();
    const observer = new MutationObserver(async () => {
      if (!done()) return;
      observer.disconnect();
      await nextFrame();
      resolve(performance.now() - start);
    });
    observer.observe(document.body, { attributes: true, childList: true, subtree: true, characterData: true });
    document.querySelector(selector).click();
  });
}

const bothPinned = `document.body.dataset.runsDrawn === "3" && document.querySelectorAll("#fixadas li").length === 2
  && ![...document.querySelectorAll("#fixadas li")].some((li) => li.textContent.startsWith("…"))`;
const studyWhole = `document.body.dataset.study === "done"`;

(async () => {
  const chromium = await launch("chromium");
  try {
    const page = await chromium.open("", true, address);
    const presets = [];
    for (let k = 0; k < rounds; k++) {
      await page.evaluate(() => { for (const button of document.querySelectorAll("#fixadas button")) button.click(); });
      await page.waitForFunction(() => document.body.dataset.runsDrawn === "1");
      presets.push(await page.evaluate(timeClick, k % 2 ? "#preset-malhas" : "#preset-esquemas", bothPinned));
    }
    const studies = [];
    for (let k = 0; k < rounds; k++) {
      await page.waitForFunction(() => document.body.dataset.study !== "running");
      studies.push(await page.evaluate(timeClick, "#estudo-iniciar", studyWhole));
    }
    console.log(`page: ${folder}`);
    console.log(`example (N = 52, Re = 10, beta = 0.5, itmax = 200), ${rounds} rounds each:`);
    console.log(`  preset click to both runs drawn: median ${ms(median(presets))} (min ${ms(Math.min(...presets))}, max ${ms(Math.max(...presets))})`);
    console.log(`  six-grid study, click to the whole table: median ${ms(median(studies))} (min ${ms(Math.min(...studies))}, max ${ms(Math.max(...studies))})`);
    await page.close();
  } finally {
    await chromium.close();
  }
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
