// The web stage's figures, measured in headless Chromium against the game server on
// loopback: bytes loaded before the start-up scene's first whole frame and in all, time to
// that frame on loopback and on a 10 Mbit/s link (DevTools throttling), and the busy farm's
// frame time. Run by benchmarks/web/run.sh; prints one JSON object.
"use strict";
const fs = require("node:fs");
const path = require("node:path");
const h = require("../../tests/web/harness.cjs");

const kLink = { name: "10 Mbit/s, 40 ms", bitsPerSecond: 10e6, latencyMs: 40 };
// Fresh starts per figure (HOG_WEB_STARTS), their median taken.
const kStarts = Number(process.env.HOG_WEB_STARTS) || 3;
// /proc's CPU times count in these (Linux's USER_HZ).
const kClockTicks = 100;

// Opens /play/ in a fresh profile and waits for the start-up scene drawn whole: every
// picture it shows there (a build without the "missing" count: every picture it asked for).
// With the page's marks and when each file came (ms since the page opened).
async function firstFrame(browser, url, link) {
  const { context, page, cdp } = await h.freshPage(browser, link);
  const received = new Map();
  const urls = new Map();
  cdp.on("Network.responseReceived", (e) => urls.set(e.requestId, e.response.url.replace(/^.*\/play\//, "")));
  cdp.on("Network.loadingFinished", (e) => received.set(e.requestId, e.encodedDataLength));
  const began = Date.now();
  await page.goto(url + "play/?lang=en", { waitUntil: "load" });
  await h.started(page);
  await page.waitForFunction(() => {
    const s = window.hogmire.status();
    return s.scene !== "" && s.frames > 0 && (s.missing === undefined ? s.loading === 0 : s.missing === 0);
  }, { timeout: 120000, polling: 10 });
  const seconds = (Date.now() - began) / 1000;
  const bytes = [...received.values()].reduce((a, b) => a + b, 0);
  const files = [...received.entries()].map(([id, n]) => [urls.get(id) || id, n]).sort((a, b) => b[1] - a[1]);
  const timeline = await page.evaluate(() => ({
    marks: Object.fromEntries(Object.entries(window.hogmire.marks || {}).map(([k, v]) => [k, Math.round(v)])),
    files: performance.getEntriesByType("resource").map((e) => [e.name.replace(/^.*\/play\//, ""),
                                                                 Math.round(e.startTime), Math.round(e.responseEnd)]),
  }));
  await context.close();
  return { seconds, bytes, largest: files.slice(0, 8), timeline };
}

// Every file of the stage as sent (both picture sets, as WebP and PNG, and the sounds).
function allBytes(playDir) {
  let total = 0;
  const walk = (dir) => {
    for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
      const full = path.join(dir, entry.name);
      if (entry.isDirectory()) walk(full);
      else if (!/\.(gz|br)$/.test(entry.name)) {
        // As sent: the smallest copy the server has of it.
        const copies = [full, full + ".gz", full + ".br"].filter((f) => fs.existsSync(f));
        total += Math.min(...copies.map((f) => fs.statSync(f).size));
      }
    }
  };
  walk(playDir);
  return total;
}

// CPU time (ms) used so far by the browser and every process under it (the page, the GPU
// process where SwiftShader shades): a frame's whole cost, which the animation frames' rate
// hides once it is held at the screen's 60 a second.
function browserCpuMs(browser) {
  const parents = new Map();
  const used = new Map();
  for (const entry of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    let stat;
    try { stat = fs.readFileSync("/proc/" + entry + "/stat", "utf8"); } catch { continue; }
    // After the name in parentheses: state, ppid, ... utime and stime are fields 14 and 15.
    const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
    parents.set(Number(entry), Number(fields[1]));
    used.set(Number(entry), Number(fields[11]) + Number(fields[12]));
  }
  const root = browser.process().pid;
  const inTree = (pid) => { for (let p = pid; p > 1; p = parents.get(p)) if (p === root) return true; return false; };
  let ticks = 0;
  for (const [pid, t] of used) if (inTree(pid)) ticks += t;
  return (ticks * 1000) / kClockTicks;
}

// Animation frames for `seconds`: their times, and the browser's CPU over them.
async function animationFrames(page, browser, seconds) {
  const cpuBefore = browserCpuMs(browser);
  const times = await page.evaluate((s) => new Promise((resolve) => {
    const times = [];
    const until = performance.now() + s * 1000;
    const tick = (t) => { times.push(t); if (t < until) requestAnimationFrame(tick); else resolve(times); };
    requestAnimationFrame(tick);
  }), seconds);
  const cpu = browserCpuMs(browser) - cpuBefore;
  const gaps = times.slice(1).map((t, i) => t - times[i]).sort((a, b) => a - b);
  return {
    fps: Math.round((gaps.length / (times[times.length - 1] - times[0])) * 1000 * 10) / 10,
    frameIntervalMedianMs: gaps[Math.floor(gaps.length / 2)],
    frameIntervalP95Ms: gaps[Math.floor(gaps.length * 0.95)],
    browserCpuMsPerFrame: Math.round((cpu / gaps.length) * 100) / 100,
  };
}

// The busy farm (five pigs, three foods, ten droppings) going on for a while after its script.
async function busyFarm(browser, url, seconds) {
  const launch = h.busyFarmLaunch();
  const page = await h.openGame(browser, url, { width: 320, height: 568, ratio: 2, launch });
  await h.settled(page);
  const start = await h.status(page);
  const frameRate = await animationFrames(page, browser, seconds);
  const end = await h.status(page);
  await page.close();
  const frames = end.frames - start.frames;
  // Screens of pixels a frame: cleared and drawn again, and shaded by the quads in them.
  const screens = (key) => Math.round(((end[key] - start[key]) / frames / (320 * 568 * 4)) * 1000) / 1000;
  return {
    scene: end.scene,
    ...frameRate,
    updateAndDrawMsPerFrame: Math.round(((end.frameSeconds - start.frameSeconds) / frames) * 1000 * 1000) / 1000,
    drawCalls: end.drawCalls,
    screensRedrawnPerFrame: screens("redrawnPixels"),
    screensShadedPerFrame: screens("shadedPixels"),
  };
}

// What SwiftShader allows here at all: a WebGL canvas of the farm's pixels that only clears
// each frame, the same way the stage's does.
async function emptyWebGL(browser, seconds) {
  const page = await browser.newPage();
  await page.setViewport({ width: 320, height: 568, deviceScaleFactor: 2, hasTouch: true });
  await page.setContent('<body style="margin:0"><canvas id="c" style="width:100vw;height:100vh;display:block"></canvas></body>');
  await page.evaluate(() => {
    const canvas = document.getElementById("c");
    canvas.width = canvas.clientWidth * devicePixelRatio;
    canvas.height = canvas.clientHeight * devicePixelRatio;
    const gl = canvas.getContext("webgl", { alpha: false, antialias: false, depth: false, stencil: false });
    const tick = () => {
      gl.clearColor(0, 0, 0, 1);
      gl.clear(gl.COLOR_BUFFER_BIT);
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  });
  const frameRate = await animationFrames(page, browser, seconds);
  await page.close();
  return frameRate;
}

async function main() {
  const dir = h.scratch("figures");
  const server = await h.startServer(dir);
  const browser = await h.launchBrowser();
  try {
    // The median of a few fresh starts: one start on a shared machine says little.
    const median = async (link) => {
      const runs = [];
      for (let i = 0; i < kStarts; ++i) runs.push(await firstFrame(browser, server.url, link));
      runs.sort((a, b) => a.seconds - b.seconds);
      return { ...runs[Math.floor(runs.length / 2)], all: runs.map((r) => r.seconds) };
    };
    const loopback = await median(null);
    const throttled = await median(kLink);
    // --first-frame: the start-up figures only (repeated runs on a shared machine).
    const startOnly = process.argv.includes("--first-frame");
    const farm = startOnly ? null : await busyFarm(browser, server.url, 5);
    const ceiling = startOnly ? null : await emptyWebGL(browser, 5);
    console.log(JSON.stringify({
      // On the link a phone has: on loopback the whole sheets, asked for at the first frame,
      // arrive before it is drawn and count too.
      bytesBeforeFirstFrame: throttled.bytes,
      largestBeforeFirstFrame: throttled.largest,
      bytesBeforeFirstFrameLoopback: loopback.bytes,
      bytesAllAssets: allBytes(h.config.play),
      firstFrameLoopbackSeconds: loopback.seconds,
      firstFrameLoopbackRuns: loopback.all,
      loopbackTimeline: loopback.timeline,
      firstFrameThrottled: { link: kLink.name, seconds: throttled.seconds, runs: throttled.all, bytes: throttled.bytes,
                             timeline: throttled.timeline },
      busyFarm: farm,
      emptyWebGLPage: ceiling,
    }, null, 2));
  } finally {
    await browser.close();
    await server.stop();
  }
}

module.exports = { firstFrame, busyFarm, emptyWebGL };
if (require.main === module) main().catch((e) => { console.error(e.stack || String(e)); process.exit(1); });
