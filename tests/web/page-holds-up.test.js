// The page at every width and every size of case, in Chromium and Firefox:
// the report readable to its last column, a case too large refused at once,
// a run stopped, old results marked, the phone's first screen, what a screen
// reader is told (axe-core), the print style, and no frozen page.
"use strict";

const { describe, test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const { engines, launch, settled, runsShown, root, latin1, escaped } = require("./browser-session");
const { runNative } = require("./native-run");

const link = (text) => "#dados=" + escaped(latin1(text));
const axeSource = fs.readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");

// Opens the page at a width, waits for its first run unless told not to.
async function openAt(browser, width, height, hash = "", wait = true) {
  const page = await browser.open(hash, false);
  await page.setViewport({ width, height });
  if (wait) await settled(page, 0);
  return page;
}

// The widest line of the report box, scrolled to its end: where its last
// character is drawn, against the box's visible part.
function lastColumnInView() {
  const box = document.getElementById("saida");
  box.scrollLeft = box.scrollWidth;
  const walker = document.createTreeWalker(box, NodeFilter.SHOW_TEXT);
  let widest = null;
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    let start = 0;
    for (const line of node.data.split("\n")) {
      if (!widest || line.length > widest.length) widest = { node, end: start + line.length, length: line.length };
      start += line.length + 1;
    }
  }
  const range = document.createRange();
  range.setStart(widest.node, widest.end - 1);
  range.setEnd(widest.node, widest.end);
  const character = range.getBoundingClientRect();
  const visible = box.getBoundingClientRect();
  return { length: widest.length, right: character.right, left: character.left,
           boxLeft: visible.left, boxRight: visible.left + box.clientWidth,
           pageScroll: document.documentElement.scrollWidth - document.documentElement.clientWidth };
}

async function axeViolations(page) {
  await page.evaluate(axeSource);
  return page.evaluate(async () => {
    const result = await axe.run(document, { runOnly: { type: "tag", values: ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa"] } });
    return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`);
  });
}

for (const engine of engines) {
  describe(engine, () => {
    let browser;
    before(async () => { browser = await launch(engine); });
    after(async () => { await browser?.close(); });

    test("the report scrolls sideways to its last column at every width, and the page never does", async () => {
      for (const width of [320, 390, 1024, 1280, 1366]) {
        const page = await openAt(browser, width, 800);
        const view = await page.evaluate(lastColumnInView);
        assert.ok(view.length >= 110, `${width} px: widest line ${view.length}`);
        assert.ok(view.right <= view.boxRight + 0.5 && view.left >= view.boxLeft, `${width} px: ${JSON.stringify(view)}`);
        assert.equal(view.pageScroll, 0, `${width} px: the page scrolls sideways`);
        await page.close();
      }
    });

    test("a report of 20,000 lines is whole in the document; a longer one scrolls to its last line", async () => {
      const whole = "9000\n10.0\n0.5\n2\n";
      let page = await openAt(browser, 1366, 900, link(whole));
      const native = runNative(Buffer.from(whole)).files["saida.txt"].toString("latin1").replace(/\r\n/g, "\n");
      assert.equal(await page.$eval("#saida", (box) => box.textContent), native);
      await page.close();

      const long = "12002\n10.0\n0.5\n2\n";
      page = await openAt(browser, 1024, 800, link(long));
      const lastLine = runNative(Buffer.from(long)).files["saida.txt"].toString("latin1").trimEnd().split("\r\n").at(-1);
      await page.$eval("#saida", (box) => { box.scrollTop = box.scrollHeight; });
      await page.waitForFunction((line) => document.getElementById("saida").textContent.includes(line), { timeout: 5000 }, lastLine);
      const view = await page.evaluate(lastColumnInView);
      assert.ok(view.right <= view.boxRight + 0.5 && view.left >= view.boxLeft, JSON.stringify(view));
      await page.close();
    });

    test("a case beyond the estimate is refused at once, in the page's language, with the size it needs", async () => {
      const page = await browser.open();
      for (const [language, pattern] of [["pt", /grande demais.*\d[\d.]* MB/], ["en", /too large.*\d[\d,]* MB/]]) {
        if (language === "en") await page.click("#language");
        const runs = await runsShown(page);
        const started = Date.now();
        await page.evaluate((hash) => { location.hash = hash; }, link(`10000002\n10.0\n0.5\n${language === "pt" ? 1 : 2}\n`));
        await page.waitForFunction((source) => new RegExp(source).test(document.getElementById("erro").textContent),
                                   { timeout: 5000 }, pattern.source);
        assert.ok(Date.now() - started < 1000, `refused after ${Date.now() - started} ms`);
        assert.equal(await page.$eval("#erro-box", (box) => box.hidden), false);
        assert.equal(await runsShown(page), runs);
        assert.equal(await page.$eval("body", (body) => body.dataset.state), "idle");
      }
      await page.close();
    });

    test("Stop ends a run at once, and the next case runs", async () => {
      const page = await browser.open(link("100002\n10.0\n0.5\n100000\n"), false);
      await page.waitForSelector("#progress:not([hidden])", { timeout: 30000 });
      await page.click("#parar");
      await page.waitForFunction(() => document.body.dataset.state === "idle", { timeout: 2000 });
      const status = await page.$eval("#status", (node) => node.textContent);
      assert.equal(status, "Execução interrompida.");
      assert.equal(await page.$eval("#parar", (button) => button.disabled), true);
      assert.equal(await page.$eval("#progress", (bar) => bar.hidden), true);
      await page.evaluate((hash) => { location.hash = hash; }, link("12\n10.0\n0.5\n20\n"));
      await settled(page, 0);
      assert.match(await page.$eval("#status", (node) => node.textContent), /^Concluído em \d+ ms\.$/);
      await page.close();
    });

    test("a worker that dies says so in the failure box, and the next case runs", async () => {
      const page = await browser.open("", false, "about:blank");
      // The page's first worker fails as the browser's end of a worker would.
      await page.evaluateOnNewDocument(() => {
        const RealWorker = window.Worker;
        let made = 0;
        window.Worker = function (url) {
          if (made++ > 0) return new RealWorker(url);
          const dying = "self.onmessage = () => { throw new Error('out of memory'); };";
          return new RealWorker(URL.createObjectURL(new Blob([dying], { type: "text/javascript" })));
        };
      });
      await page.goto(`file://${path.join(root, "build-web", "index.html")}`);
      await page.waitForFunction(() => /O navegador encerrou a execução/.test(document.getElementById("erro").textContent),
                                 { timeout: 10000 });
      assert.equal(await page.$eval("#erro-box", (box) => box.hidden), false);
      assert.equal(await page.$eval("body", (body) => body.dataset.state), "idle");
      await page.evaluate((hash) => { location.hash = hash; }, link("12\n10.0\n0.5\n20\n"));
      await settled(page, 0);
      assert.match(await page.$eval("#status", (node) => node.textContent), /^Concluído em \d+ ms\.$/);
      assert.equal(await page.$eval("#erro-box", (box) => box.hidden), true);
      await page.close();
    });

    test("results of another case are dimmed and name their case; Enter runs it", async () => {
      const page = await browser.open();
      await page.$eval("#field-N", (field) => {
        field.value = "20002";
        field.dispatchEvent(new Event("input", { bubbles: true }));
      });
      await page.waitForFunction(() => document.getElementById("status").textContent.includes("Executar"), { timeout: 5000 });
      const stale = await page.evaluate(() => ({
        dimmed: document.getElementById("results").classList.contains("stale"),
        note: document.getElementById("stale-note").hidden ? null : document.getElementById("stale-note").textContent,
        opacity: getComputedStyle(document.querySelector(".plots")).opacity,
      }));
      assert.deepEqual([stale.dimmed, stale.opacity], [true, "0.45"]);
      assert.match(stale.note, /N = 52, Re = 10, beta = 0.5, itmax = 200/);
      const runs = await runsShown(page);
      await page.focus("#field-N");
      await page.keyboard.press("Enter");
      await settled(page, runs);
      assert.equal(await page.$eval("#stale-note", (note) => note.hidden), true);
      assert.match(await page.$eval("#profile-summary", (node) => node.textContent), /^N = 20002, Re = 10, beta = 0.5, itmax = 200: Norma L1 \/ N = \S+E-\d\d; /);
      await page.close();
    });

    test("the status tells a run's start and end, and each plot says what it shows", async () => {
      const page = await browser.open();
      const said = await page.evaluate(async () => {
        const texts = [];
        const status = document.getElementById("status");
        new MutationObserver(() => texts.push(status.textContent)).observe(status, { childList: true, characterData: true, subtree: true });
        const slider = document.getElementById("slider-itmax");
        slider.value = "400";
        slider.dispatchEvent(new Event("input", { bubbles: true }));
        await new Promise((resolve) => {
          const wait = () => (document.body.dataset.runs === "2" && /\d ms/.test(status.textContent) ? resolve() : setTimeout(wait, 20));
          wait();
        });
        return texts;
      });
      assert.equal(said.length, 2, JSON.stringify(said));
      assert.equal(said[0], "Executando…");
      assert.match(said[1], /^Concluído em \d+ ms\.$/);
      const summaries = await page.evaluate(() => [...document.querySelectorAll("svg[role=img]")].map((svg) =>
        document.getElementById(svg.getAttribute("aria-describedby")).textContent));
      const native = runNative(Buffer.from("52       N\n10.0     Re\n0.5      beta\n400      itmax\n"));
      const norm = native.files["saida.txt"].toString("latin1").trimEnd().split(/\s+/).at(-1);
      assert.equal(summaries[0], `N = 52, Re = 10, beta = 0.5, itmax = 400: Norma L1 / N = ${norm}; convergiu.`);
      assert.match(summaries[1], /^400 iterações; última variação \|Δu\| = \S+ m\/s; convergiu\.$/);
      await page.close();
    });

    test("on a phone the values, the plot and a failure are in the first screen; targets and plot text are large enough", async () => {
      for (const [hash, failure] of [["", false], [link("21.0\n100.0\n0.5\n200\n"), true]]) {
        const page = await openAt(browser, 390, 844, hash);
        const layout = await page.evaluate(() => {
          const bottom = (id) => document.getElementById(id).getBoundingClientRect().bottom;
          const targets = [...document.querySelectorAll("button, input, a, textarea")]
            .filter((node) => node.getClientRects().length > 0)
            .map((node) => ({ id: node.id, ...node.getBoundingClientRect().toJSON() }))
            .filter((rect) => rect.width < 44 || rect.height < 44);
          const svg = document.getElementById("profile-plot");
          const scale = svg.getBoundingClientRect().width / svg.viewBox.baseVal.width;
          const smallest = Math.min(...[...document.querySelectorAll("svg text")]
            .map((text) => parseFloat(getComputedStyle(text).fontSize) * scale));
          return { fields: Math.max(...["N", "Re", "beta", "itmax"].map((n) => bottom(`field-${n}`))),
                   profile: bottom("profile-plot"), erro: bottom("erro-box"), targets, smallest };
        });
        assert.ok(layout.fields <= 844, JSON.stringify(layout));
        if (failure) assert.ok(layout.erro <= 844, `the failure ends at ${layout.erro} px`);
        else assert.ok(layout.profile <= 844, `the profile plot ends at ${layout.profile} px`);
        assert.deepEqual(layout.targets, []);
        assert.ok(layout.smallest >= 11, `plot text of ${layout.smallest} px`);
        await page.close();
      }
    });

    test("axe finds no WCAG 2.1 A or AA violation: the example, a failure, English, a phone", async () => {
      const views = [
        { name: "example", width: 1366, hash: "" },
        { name: "failure", width: 1366, hash: link("11\n0.0\n0.5\n10\n") },
        { name: "English", width: 1366, hash: "", english: true },
        { name: "phone", width: 390, hash: "" },
      ];
      for (const view of views) {
        const page = await openAt(browser, view.width, 844, view.hash);
        if (view.english) await page.click("#language");
        assert.deepEqual(await axeViolations(page), [], view.name);
        await page.close();
      }
    });

    // WebDriver BiDi has no print media to emulate, nor long tasks to observe.
    if (engine === "chromium") {
      test("printed: the case, both plots and the whole report, no controls", async () => {
        const page = await browser.open();
        await page.emulateMediaType("print");
        const printed = await page.evaluate(() => {
          const shown = (selector) => [...document.querySelectorAll(selector)].some((node) => node.getClientRects().length > 0);
          const box = document.getElementById("saida");
          return { controls: ["#run", "#parar", "#language", ".fields input", ".downloads button"].filter(shown),
                   content: ["#dados-text", "#profile-plot", "#history-plot", "#saida"].filter(shown),
                   reportClipped: box.scrollHeight > box.clientHeight + 1 };
        });
        assert.deepEqual(printed, { controls: [], content: ["#dados-text", "#profile-plot", "#history-plot", "#saida"], reportClipped: false });
        await page.close();
      });

      test("N = 1000002, itmax = 100: no task holds the page above 100 ms from Run to the plots", async () => {
        const page = await browser.open(link("1000002\n10.0\n0.5\n100\n"), false);
        await page.waitForFunction(() => document.getElementById("status").textContent !== "", { timeout: 5000 });
        await page.evaluate(() => {
          window.longest = 0;
          new PerformanceObserver((list) => {
            for (const entry of list.getEntries()) window.longest = Math.max(window.longest, entry.duration);
          }).observe({ type: "longtask" });
        });
        const runs = await runsShown(page);
        await page.click("#run");
        await settled(page, runs);
        await page.waitForFunction(() => /\d ms/.test(document.getElementById("status").textContent));
        assert.ok(await page.evaluate(() => window.longest) <= 100, `a task of ${await page.evaluate(() => window.longest)} ms`);
        await page.close();
      });
    }
  });
}
