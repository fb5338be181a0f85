// The browser build in Debian's headless Chromium, driven over the DevTools
// protocol in real time (IndexedDB never completes under virtual time).
// Usage: node browser-test.mjs PAGE_DIR DESKTOP_LEVEL_LIST.png [RESULTS.json [DEBUG_PAGE_DIR]]
// (DEBUG_PAGE_DIR: the debug build's page, served under /debug/, for the test panel)
// TRAPWISE_NODE_MODULES names the folder that holds puppeteer-core.
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import zlib from "node:zlib";
import {createRequire} from "node:module";

const require = createRequire(path.join(process.env.TRAPWISE_NODE_MODULES || ".", "x.js"));
const puppeteer = require("puppeteer-core");

const [pageDir, desktopShot, resultsFile, debugPageDir] = process.argv.slice(2);
const PANELS = "UIRoot/Canvas/BasicContent/";
const LEVEL_LIST = PANELS + "UIPanel_LevelList";
const tile = (n, part) => `${LEVEL_LIST}/List/Content/LevelItem${n}/btItem${part ? "/" + part : ""}`;

const failures = [];
const results = {};
function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures.push(what);
}

// A plain static server, as any host would be.
const types = {".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
               ".json": "application/json", ".png": "image/png", ".webmanifest": "application/manifest+json"};
const served = new Set();
const server = http.createServer((req, res) => {
  let name = decodeURIComponent(new URL(req.url, "http://localhost").pathname).replace(/^\/+/, "") || "index.html";
  let root = pageDir;
  if (debugPageDir && (name === "debug" || name.startsWith("debug/"))) {
    root = debugPageDir;
    name = name.slice("debug/".length) || "index.html";
  }
  const file = path.resolve(root, path.normalize(name));
  if (!file.startsWith(path.resolve(root))) { res.writeHead(403); res.end(); return; }
  if (name === "remote-config.json") {  // the remote configuration service
    served.add(name);
    res.writeHead(200, {"Content-Type": "application/json"});
    res.end("{}");
    return;
  }
  fs.readFile(file, (err, data) => {
    if (err) { res.writeHead(404); res.end(); return; }
    if (root === pageDir) served.add(name);
    res.writeHead(200, {"Content-Type": types[path.extname(file)] || "application/octet-stream"});
    res.end(data);
  });
});
await new Promise(resolve => server.listen(0, "127.0.0.1", resolve));
const origin = `http://localhost:${server.address().port}/`;

const browser = await puppeteer.launch({
  executablePath: "/usr/bin/chromium",
  headless: true,
  args: ["--no-sandbox", "--enable-unsafe-swiftshader", "--mute-audio"],
});
const consoleErrors = [];
async function openPage(width, height, touch, errors = consoleErrors) {
  const page = await browser.newPage();
  await page.setViewport({width, height, deviceScaleFactor: 1, hasTouch: !!touch, isMobile: !!touch});
  page.on("console", m => {
    if (m.type() === "error") errors.push(m.text());
    if (process.env.TRAPWISE_WEB_VERBOSE) console.log("  page: " + m.text());
  });
  page.on("pageerror", e => errors.push(String(e && e.message || e)));
  return page;
}
async function waitFor(page, fn, arg, seconds, what) {
  try {
    await page.waitForFunction(fn, {timeout: seconds * 1000, polling: 50}, arg);
    return true;
  } catch (e) {
    check(false, what + ` (not within ${seconds} s)`);
    return false;
  }
}
const active = (page, p) => page.evaluate(p => Module.ccall("trapwise_active", "number", ["string"], [p]) === 1, p);
const centre = (page, p) => page.evaluate(p => [0, 1].map(axis =>
  Module.ccall("trapwise_screen_center", "number", ["string", "number"], [p, axis])), p);
const onLevelList = (page) => waitFor(page,
  p => window.Module && Module.calledRun && Module.ccall("trapwise_active", "number", ["string"], [p]) === 1,
  LEVEL_LIST, 20, "the game boots to the level list");

// Taps the level's tile on the level list and plays its recorded solution
// until the success panel shows.
async function playSolution(page, n) {
  const started = await page.evaluate(n => Module.ccall("trapwise_play_solution", "number", ["number"], [n]), n);
  if (started !== 1) {
    check(false, `level ${n} starts with its solution`);
    return false;
  }
  return waitFor(page, () => Module.ccall("trapwise_top_panel", "string", [], []) === "UIPanel_GameSuccess",
                 null, 30, `level ${n}'s solution wins and the success panel shows`);
}

// What IndexedDB does with the page's copies from now on: "hold" keeps each
// copy's transaction open (it never lands; a reload aborts it), "refuse"
// throws the browser's quota error, "" lets them through again.
async function holdCopies(page, how) {
  await page.evaluate(how => {
    const proto = IDBObjectStore.prototype;
    if (!window.trapwisePut) window.trapwisePut = proto.put;
    window.trapwiseHeldPuts = 0;
    const put = window.trapwisePut;
    proto.put = how === "" ? put : function (...args) {
      if (how === "refuse") throw new DOMException("the quota is used up", "QuotaExceededError");
      const request = put.apply(this, args);
      ++window.trapwiseHeldPuts;
      const store = this;
      const spin = () => { store.get("").onsuccess = spin; };
      spin();
      return request;
    };
  }, how);
}

// Decodes PNGs in the browser and compares them pixel by pixel.
async function comparePngs(a, b) {
  const page = await browser.newPage();
  const out = await page.evaluate(async (a, b) => {
    const load = async (b64) => createImageBitmap(await (await fetch("data:image/png;base64," + b64)).blob());
    const [ia, ib] = [await load(a), await load(b)];
    if (ia.width !== ib.width || ia.height !== ib.height)
      return {sizeA: [ia.width, ia.height], sizeB: [ib.width, ib.height]};
    const pixels = (img) => {
      const c = new OffscreenCanvas(img.width, img.height);
      const g = c.getContext("2d");
      g.drawImage(img, 0, 0);
      return g.getImageData(0, 0, img.width, img.height).data;
    };
    const [pa, pb] = [pixels(ia), pixels(ib)];
    let sum = 0, far = 0;
    for (let i = 0; i < pa.length; i += 4) {
      let d = 0;
      for (let k = 0; k < 3; ++k) d = Math.max(d, Math.abs(pa[i + k] - pb[i + k]));
      sum += d;
      if (d > 64) ++far;
    }
    const n = pa.length / 4;
    return {mean: sum / n, farShare: far / n};
  }, a.toString("base64"), b.toString("base64"));
  await page.close();
  return out;
}

try {
  // 1. A fresh browser profile boots to the level list; the first frame is timed.
  const page = await openPage(540, 960);
  await page.goto(origin);
  if (await onLevelList(page)) {
    results.firstFrameMs = await page.evaluate(() => window.trapwise.firstFrameMs);
    // Where the start's time went: the page's marks, ms after the navigation.
    results.firstStartMarks = await page.evaluate(() => Object.fromEntries(
      performance.getEntriesByType("mark").map(m => [m.name.replace("trapwise:", ""), Math.round(m.startTime)])));
    check(results.firstFrameMs > 0, `first frame ${Math.round(results.firstFrameMs)} ms after the first navigation of a new browser`);
    check(await active(page, tile(1, "tvIndex")) && await active(page, tile(2, "ivLock")),
          "a fresh profile has level 1 open and level 2 locked");

    // 2. The level list looks as on the desktop at the same size.
    await new Promise(r => setTimeout(r, 1500));  // the list's entrance has played
    const shot = await page.screenshot({type: "png"});
    if (resultsFile) fs.writeFileSync(path.join(path.dirname(resultsFile), "browser-level-list.png"), shot);
    const diff = await comparePngs(shot, fs.readFileSync(desktopShot));
    results.screenshotDiff = diff;
    check(diff.mean !== undefined && diff.mean < 4 && diff.farShare < 0.03,
          `the level list matches the desktop build's (${JSON.stringify(diff)})`);

    // 3. Level 1's recorded solution wins through the game screen's controls,
    // and the store says saved once IndexedDB has the win.
    check(await playSolution(page, 1), "level 1's solution wins and the success panel shows");
    await waitFor(page, () => Module.ccall("trapwise_store_saved", "number", [], []) === 1, null, 10,
                  "the win reaches IndexedDB");

    // 4. A reload keeps it: level 2 is open.
    await page.reload();
    if (await onLevelList(page)) {
      results.firstFrameReloadMs = await page.evaluate(() => window.trapwise.firstFrameMs);
      check(results.firstFrameReloadMs > 0,
            `first frame ${Math.round(results.firstFrameReloadMs)} ms after a navigation that downloads everything again`);
      check(await active(page, tile(2, "tvIndex")) && !(await active(page, tile(2, "ivLock"))),
            "after a reload level 2 is unlocked");

      // A tab closed in the middle of a save: IndexedDB's copy of level 2's
      // win is held open until the reload, which aborts it. The win never
      // counted as saved, and the previous state comes back whole.
      await holdCopies(page, "hold");
      if (await playSolution(page, 2) &&
          await waitFor(page, () => window.trapwiseHeldPuts > 0, null, 10, "a copy after level 2's win is held open")) {
        check(await page.evaluate(() => Module.ccall("trapwise_store_saved", "number", [], [])) === 0,
              "a win whose copy has not landed does not count as saved");
        await page.reload();
        if (await onLevelList(page))
          check(await active(page, tile(2, "tvIndex")) && await active(page, tile(3, "ivLock")),
                "a reload in the middle of a save finds the state before it: level 2 open, level 3 locked");
      }

      // A copy that the browser refuses (its quota) is a full disk: told,
      // kept and retried until the browser takes it.
      await holdCopies(page, "refuse");
      if (await playSolution(page, 2)) {
        const told = await waitFor(page, () => Module.ccall("trapwise_store_problem", "string", [], []) !== "",
                                   null, 10, "a refused copy is a save problem");
        if (told)
          check(await page.evaluate(() => Module.ccall("trapwise_store_problem", "string", [], [])) ===
                "the disk is full" && await page.evaluate(() => Module.ccall("trapwise_store_saved", "number", [], [])) === 0,
                "a copy refused for want of room: the disk is full, not saved");
        await holdCopies(page, "");
        if (await waitFor(page, () => Module.ccall("trapwise_store_saved", "number", [], []) === 1 &&
                                      Module.ccall("trapwise_store_problem", "string", [], []) === "",
                          null, 15, "the refused copy is retried once the browser takes it")) {
          check(true, "the refused copy is retried once the browser takes it");
          await page.reload();
          if (await onLevelList(page))
            check(!(await active(page, tile(3, "ivLock"))), "after the retry and a reload level 3 is unlocked");
        }
      }
    }
    await page.close();
  }

  // 5. Touch: a finger on the right control moves the character.
  const phone = await openPage(540, 960, true);
  await phone.goto(origin);
  if (await onLevelList(phone)) {
    const [tx, ty] = await centre(phone, tile(1));
    await phone.touchscreen.tap(tx, ty);
    const right = PANELS + "UIPanel_Game/Controls/btRight";
    if (await waitFor(phone, p => Module.ccall("trapwise_active", "number", ["string"], [p]) === 1 &&
                                   !isNaN(Module.ccall("trapwise_player", "number", ["number"], [0])),
                      right, 10, "a tap on level 1's tile opens the game screen")) {
      await new Promise(r => setTimeout(r, 1000));  // the character lands
      const player = (axis) => phone.evaluate(a => Module.ccall("trapwise_player", "number", ["number"], [a]), axis);
      const x0 = await player(0), y0 = await player(1);
      const [rx, ry] = await centre(phone, right);
      const [jx, jy] = await centre(phone, PANELS + "UIPanel_Game/Controls/btJump");
      // Two fingers: one holds right, the other taps jump meanwhile.
      const cdp = await phone.createCDPSession();
      const touch = (type, points) => cdp.send("Input.dispatchTouchEvent", {type, touchPoints: points});
      const holdRight = {x: rx, y: ry, id: 1};
      await touch("touchStart", [holdRight]);
      await new Promise(r => setTimeout(r, 300));
      await touch("touchStart", [holdRight, {x: jx, y: jy, id: 2}]);
      await new Promise(r => setTimeout(r, 100));
      await touch("touchMove", [holdRight]);  // the jump finger lifts
      let highest = y0;
      for (let i = 0; i < 8; ++i) {
        await new Promise(r => setTimeout(r, 50));
        highest = Math.max(highest, await player(1));
      }
      await new Promise(r => setTimeout(r, 300));
      await touch("touchEnd", []);
      const x1 = await player(0);
      check(x1 > x0 + 0.5, `holding the right control by touch moves the character (x ${x0.toFixed(2)} -> ${x1.toFixed(2)})`);
      check(highest > y0 + 0.3, `a second finger on jump meanwhile makes it jump (y ${y0.toFixed(2)} -> up to ${highest.toFixed(2)})`);

      // A tab sent to the background stands still, as on a focus loss.
      const frames = () => phone.evaluate(() => Module.ccall("trapwise_frame_count", "number", [], []));
      const setHidden = (hidden) => phone.evaluate(hidden => {
        Object.defineProperty(document, "hidden", {value: hidden, configurable: true});
        Object.defineProperty(document, "visibilityState", {value: hidden ? "hidden" : "visible", configurable: true});
        document.dispatchEvent(new Event("visibilitychange"));
      }, hidden);
      await setHidden(true);
      await new Promise(r => setTimeout(r, 200));
      const hiddenFrom = await frames();
      await new Promise(r => setTimeout(r, 500));
      const hiddenTo = await frames();
      await setHidden(false);
      await new Promise(r => setTimeout(r, 500));
      const shownTo = await frames();
      check(hiddenTo === hiddenFrom && shownTo > hiddenTo,
            `a hidden tab stands still and goes on when shown (frames ${hiddenFrom} -> ${hiddenTo} -> ${shownTo})`);
    }
  }
  await phone.close();

  // 6. A frame of level 30 at 1080x1920.
  const big = await openPage(1080, 1920);
  await big.goto(origin + "?level=30");
  if (await waitFor(big, () => window.trapwise && window.trapwise.firstFrameMs > 0, null, 20,
                    "level 30 opens straight from the address")) {
    await big.bringToFront();
    await new Promise(r => setTimeout(r, 1000));
    const framesBefore = await big.evaluate(() => Module.ccall("trapwise_frame_count", "number", [], []));
    results.level30FrameMs = await big.evaluate(() => Module.ccall("trapwise_time_frames", "number", ["number"], [120]));
    results.level30WorstFrameMs = await big.evaluate(() => Module.ccall("trapwise_worst_frame", "number", [], []));
    const framesAfter = await big.evaluate(() => Module.ccall("trapwise_frame_count", "number", [], []));
    check(framesAfter - framesBefore >= 120, `a frame of level 30 at 1080x1920: ${results.level30FrameMs.toFixed(2)} ms ` +
          `(worst of 120: ${results.level30WorstFrameMs.toFixed(2)} ms)`);
  }
  await big.close();

  // 7. A browser that refuses storage: the game runs, keeps its progress in
  // memory, and the page says so.
  const warnings = [];
  const privateMode = await openPage(540, 960);
  privateMode.on("console", m => warnings.push(m.text()));
  await privateMode.evaluateOnNewDocument(() => {
    Object.defineProperty(window, "indexedDB", {value: undefined, configurable: true});
  });
  await privateMode.goto(origin);
  if (await onLevelList(privateMode)) {
    const note = await privateMode.$eval("#notice", e => getComputedStyle(e).display !== "none" && e.textContent);
    check(!!note && warnings.some(w => w.includes("cannot be written; preferences stay in memory only")),
          `refused storage: the read-only folder's message and a note on the page ("${note}")`);
  }
  await privateMode.close();

  // 8. The remote configuration comes through the page's fetch.
  const remoteLog = [];
  const remote = await openPage(540, 960);
  remote.on("console", m => remoteLog.push(m.text()));
  await remote.goto(origin + "?remote-config=" + encodeURIComponent(origin + "remote-config.json"));
  if (await onLevelList(remote))
    check(served.has("remote-config.json") && !remoteLog.some(l => l.includes("FetchAndGetValues e")),
          "the remote configuration is fetched through the page");
  await remote.close();

  // 9. A missing or damaged file of the build is named on the page.
  for (const [file, answer, expected] of [
      ["trapwise.data", {status: 404, body: ""}, "trapwise.data is missing"],
      ["trapwise.wasm", {status: 200, body: "not a wasm file"}, "trapwise.wasm is damaged"]]) {
    const broken = await openPage(540, 960, false, []);
    await broken.setRequestInterception(true);
    broken.on("request", r => r.url().endsWith("/" + file) ? r.respond(answer) : r.continue());
    await broken.goto(origin);
    const shown = await waitFor(broken, e => document.getElementById("status").textContent.includes(e),
                                expected, 10, `a bad ${file} is named on the page`);
    if (shown) check(true, `a bad ${file} is named on the page: "${await broken.$eval("#status", e => e.textContent)}"`);
    await broken.close();
  }

  // 10. The debug build's test panel (F9 on the level list) downloads the
  // analytics lines: each service's file as the page holds it.
  if (debugPageDir) {
    const downloads = fs.mkdtempSync(path.join(path.dirname(path.resolve(resultsFile || pageDir)), "downloads-"));
    const session = await browser.target().createCDPSession();
    await session.send("Browser.setDownloadBehavior", {behavior: "allow", downloadPath: downloads});
    const debug = await openPage(540, 960);
    await debug.goto(origin + "debug/");
    const testPanel = PANELS + "UIPanel_Test";
    const button = testPanel + "/Content/btDownloadAnalytics";
    if (await onLevelList(debug)) {
      await debug.keyboard.press("F9");
      if (await waitFor(debug, p => Module.ccall("trapwise_active", "number", ["string"], [p]) === 1, button, 10,
                        "F9 opens the test panel with its download button in the debug build")) {
        // The panel slides in: the button is where it stays once two looks agree.
        let at = await centre(debug, button), before;
        do {
          before = at;
          await new Promise(r => setTimeout(r, 200));
          at = await centre(debug, button);
        } while (at[0] !== before[0] || at[1] !== before[1]);
        const held = await debug.evaluate(() => ["service-a.jsonl", "service-b.jsonl"].map(name => {
          try { return FS.readFile("/data/analytics/" + name, {encoding: "utf8"}); } catch (e) { return ""; }
        }));
        await debug.mouse.click(at[0], at[1]);
        const names = ["service-a.jsonl", "service-b.jsonl"];
        let got = [];
        for (let i = 0; i < 100 && got.length < 2; ++i) {
          await new Promise(r => setTimeout(r, 100));
          got = names.filter(n => fs.existsSync(path.join(downloads, n)));
        }
        const texts = got.map(n => fs.readFileSync(path.join(downloads, n), "utf8"));
        const lines = texts.join("").split("\n").filter(l => l);
        const wellFormed = lines.length > 0 && lines.every(l => {
          try { const o = JSON.parse(l); return typeof o.ts === "number" && typeof o.call === "string"; } catch (e) { return false; }
        });
        check(got.length === 2 && wellFormed && held[0] !== "" && held[1] !== "" &&
              texts[0].startsWith(held[0]) && texts[1].startsWith(held[1]),
              `the test panel downloads both services' analytics lines (${got.join(", ") || "nothing"}; ${lines.length} lines)`);
      }
    }
    await debug.close();
    fs.rmSync(downloads, {recursive: true, force: true});
  }

  // 11. What a server sends, compressed: everything the page downloaded.
  const pageFiles = [...served].filter(name => name !== "remote-config.json").sort();
  let gz = 0;
  for (const name of pageFiles) gz += zlib.gzipSync(fs.readFileSync(path.join(pageDir, name)), {level: 9}).length;
  results.downloadGzipBytes = gz;
  results.downloadFiles = pageFiles;
  check(gz <= 4 * 1048576, `the page downloads ${(gz / 1048576).toFixed(2)} MB compressed (${pageFiles.length} files)`);

  check(consoleErrors.length === 0, "no error in the console" +
        (consoleErrors.length ? ": " + consoleErrors.slice(0, 5).join(" | ") : ""));
} finally {
  await browser.close();
  server.close();
}
if (resultsFile) fs.writeFileSync(resultsFile, JSON.stringify(results, null, 1) + "\n");
if (failures.length) {
  console.log(`browser test: ${failures.length} check(s) failed`);
  process.exit(1);
}
console.log("browser test: all checks passed");
