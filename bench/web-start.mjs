// The browser page's start, measured: for each run, a just-started headless
// Chromium opens each page folder once (its first page) and again (a second
// page in the running browser); the folders take turns, so that a change and
// the page before it meet the same load. Prints the medians of the page's
// start marks (ms after the navigation) and of the first frame.
// Usage: node web-start.mjs RUNS PAGE_DIR...   (TRAPWISE_NODE_MODULES: puppeteer-core)
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import {createRequire} from "node:module";

const require = createRequire(path.join(process.env.TRAPWISE_NODE_MODULES || ".", "x.js"));
const puppeteer = require("puppeteer-core");
const [runs, ...dirs] = process.argv.slice(2);
const types = {".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
               ".json": "application/json"};

const servers = await Promise.all(dirs.map(dir => new Promise(resolve => {
  const server = http.createServer((req, res) => {
    const name = new URL(req.url, "http://localhost").pathname.replace(/^\/+/, "") || "index.html";
    const file = path.resolve(dir, path.normalize(name));
    if (!file.startsWith(path.resolve(dir))) { res.writeHead(403); res.end(); return; }
    fs.readFile(file, (err, data) => {
      if (err) { res.writeHead(404); res.end(); return; }
      res.writeHead(200, {"Content-Type": types[path.extname(file)] || "application/octet-stream"});
      res.end(data);
    });
  });
  server.listen(0, "127.0.0.1", () => resolve(server));
})));

async function open(browser, server) {
  const page = await browser.newPage();
  await page.setViewport({width: 540, height: 960});
  await page.goto(`http://localhost:${server.address().port}/`);
  await page.waitForFunction(() => window.trapwise && window.trapwise.firstFrameMs > 0,
                             {timeout: 30000, polling: 20});
  const marks = await page.evaluate(() => {
    const out = {};
    for (const m of performance.getEntriesByType("mark")) out[m.name.replace("trapwise:", "")] = m.startTime;
    out["first frame"] = window.trapwise.firstFrameMs;
    return out;
  });
  await page.close();
  return marks;
}

const seen = dirs.map(() => ({"first page": [], "second page": []}));
for (let i = 0; i < Number(runs); ++i) {
  for (let d = 0; d < dirs.length; ++d) {
    const browser = await puppeteer.launch({
      executablePath: "/usr/bin/chromium", headless: true,
      args: ["--no-sandbox", "--enable-unsafe-swiftshader", "--mute-audio"]});
    seen[d]["first page"].push(await open(browser, servers[d]));
    seen[d]["second page"].push(await open(browser, servers[d]));
    await browser.close();
  }
}
const median = values => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};
for (let d = 0; d < dirs.length; ++d) {
  for (const [which, all] of Object.entries(seen[d])) {
    const names = Object.keys(all[0]).filter(name => all.every(m => name in m));
    const medians = names.map(name => [name, median(all.map(m => m[name]))]).sort((a, b) => a[1] - b[1]);
    const firsts = all.map(m => Math.round(m["first frame"])).join(" ");
    console.log(`${dirs[d]}, ${which}: first frame median ${Math.round(median(all.map(m => m["first frame"])))} ms` +
                ` of ${all.length} (${firsts})`);
    console.log("  " + medians.map(([name, ms]) => `${name} ${Math.round(ms)}`).join(", "));
  }
}
servers.forEach(server => server.close());
