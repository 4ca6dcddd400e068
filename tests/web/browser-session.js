// The page in a headless browser as a student opens it, from file://: Debian's
// Chromium, driven through its DevTools protocol, its downloads caught on
// disk; or Debian's Firefox ESR, driven through WebDriver BiDi, which cannot
// catch a download: there a file's bytes are read from the Blob the page
// makes for it.
"use strict";

const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const puppeteer = require("puppeteer-core");

const root = path.resolve(__dirname, "../..");
// The page's folder: build-web/, or another copy of it (an unzipped package).
const pageFolder = path.resolve(process.env.BURGERS_PAGE_DIR ?? path.join(root, "build-web"));
const pageFile = path.join(pageFolder, "index.html");

const engines = ["chromium", "firefox"];

async function launch(engine = "chromium") {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), `burgers-${engine}-`));
  const browser = engine === "firefox"
    ? await puppeteer.launch({ browser: "firefox", executablePath: "/usr/bin/firefox-esr", headless: true,
                               userDataDir: profile })
    : await puppeteer.launch({
      executablePath: "/usr/bin/chromium",
      headless: true,
      args: ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             `--user-data-dir=${profile}`],
    });
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), "burgers-downloads-"));
  const session = engine === "chromium" ? await browser.target().createCDPSession() : null;
  const finished = new Map(); // guid -> state
  const waiters = new Map();
  if (session) {
    await session.send("Browser.setDownloadBehavior",
                       { behavior: "allowAndName", downloadPath: downloads, eventsEnabled: true });
    session.on("Browser.downloadProgress", (event) => {
      if (event.state !== "completed" && event.state !== "canceled") return;
      finished.set(event.guid, event.state);
      waiters.get(event.guid)?.();
    });
  }

  async function close() {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
    fs.rmSync(downloads, { recursive: true, force: true });
  }

  // Clicks a download button; the file's suggested name and bytes.
  async function download(page, selector) {
    if (!session) return blobDownload(page, selector);
    const begun = new Promise((resolve) => session.once("Browser.downloadWillBegin", resolve));
    await page.click(selector);
    const { guid, suggestedFilename } = await begun;
    if (!finished.has(guid)) await new Promise((resolve) => waiters.set(guid, resolve));
    if (finished.get(guid) !== "completed") throw new Error(`download of ${suggestedFilename} ${finished.get(guid)}`);
    return { name: suggestedFilename, bytes: fs.readFileSync(path.join(downloads, guid)) };
  }

  // A new tab on the page (from `address`, by default the file itself), with
  // `hash` when given; resolves once its first run has been shown, or at once
  // when `wait` is false. The tab records its script errors and every address
  // it asks for.
  async function open(hash = "", wait = true, address = `file://${pageFile}`) {
    const page = await browser.newPage();
    page.problems = [];
    page.requests = [];
    page.on("pageerror", (error) => page.problems.push(error.message));
    page.on("request", (request) => page.requests.push(request.url()));
    await page.setViewport({ width: 1400, height: 1000 });
    await page.goto(`${address}${hash}`);
    if (wait) await settled(page, 0);
    return page;
  }

  return { engine, open, close, download };
}

// The link the page clicks for a download, caught: its name and the bytes
// of its Blob, kept as the page makes its address (the page's policy lets
// nothing fetch a blob: address).
async function blobDownload(page, selector) {
  await page.evaluate(() => {
    window.caughtDownload = new Promise((resolve) => {
      const blobs = new Map();
      const createObjectURL = URL.createObjectURL;
      URL.createObjectURL = (object) => {
        const address = createObjectURL.call(URL, object);
        blobs.set(address, object);
        return address;
      };
      const click = HTMLAnchorElement.prototype.click;
      HTMLAnchorElement.prototype.click = function () {
        HTMLAnchorElement.prototype.click = click;
        URL.createObjectURL = createObjectURL;
        resolve(blobs.get(this.href).arrayBuffer()
          .then((buffer) => ({ name: this.download, bytes: Array.from(new Uint8Array(buffer)) })));
      };
    });
  });
  await page.click(selector);
  const { name, bytes } = await page.evaluate(() => window.caughtDownload);
  return { name, bytes: Buffer.from(bytes) };
}

// Waits until the page has shown more than `runsBefore` runs and has nothing
// left to run.
async function settled(page, runsBefore) {
  await page.waitForFunction(
    (before) => document.body.dataset.state === "idle" && Number(document.body.dataset.runs || 0) > before,
    { timeout: 60000 }, runsBefore);
}

const runsShown = (page) => page.evaluate(() => Number(document.body.dataset.runs || 0));

// Text as the Windows-1252 bytes of a case (for the characters the tests use),
// and bytes as a link's value, every byte percent-escaped.
const latin1 = (text) => Buffer.from(text, "latin1");
const escaped = (bytes) => [...bytes].map((b) => "%" + b.toString(16).padStart(2, "0")).join("");

module.exports = { engines, launch, settled, runsShown, root, pageFolder, latin1, escaped };
