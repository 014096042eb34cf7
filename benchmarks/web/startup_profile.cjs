// Where the start-up's time goes in the browser: a CPU profile (the DevTools protocol's
// profiler) of the main thread from opening /play/ until the start-up scene is drawn whole,
// on the throttled link or on loopback (--loopback), summed by function (self time) and
// printed with the page's start-up marks. Give it a build linked with --profiling-funcs to
// see the game's own functions by name. Env as benchmarks/web/run.sh sets it.
"use strict";
const h = require("../../tests/web/harness.cjs");

const kLink = { bitsPerSecond: 10e6, latencyMs: 40 };
const kShown = 30;

async function profile(browser, url, throttled) {
  const { context, page, cdp } = await h.freshPage(browser, throttled ? kLink : null);
  await cdp.send("Profiler.enable");
  await cdp.send("Profiler.setSamplingInterval", { interval: 200 });
  await cdp.send("Profiler.start");
  await page.goto(url + "play/?lang=en", { waitUntil: "load" });
  await h.started(page);
  await page.waitForFunction(() => window.hogmire.marks["first whole frame"] !== undefined,
                             { timeout: 120000, polling: 10 });
  const { profile: p } = await cdp.send("Profiler.stop");
  const marks = await page.evaluate(() => window.hogmire.marks);
  await context.close();
  return { p, marks };
}

const nameOf = (node) => (node.callFrame.functionName || "(anonymous)").slice(0, 120) + " " +
  node.callFrame.url.replace(/^.*\//, "");

// Time by function from the profile's samples: its own (self), and with what it called
// (total, each sample counted once per function on its stack).
function times(p) {
  const byId = new Map(p.nodes.map((n) => [n.id, n]));
  const parent = new Map();
  for (const n of p.nodes) for (const c of n.children || []) parent.set(c, n.id);
  const self = new Map(), total = new Map();
  const add = (map, key, ms) => map.set(key, (map.get(key) || 0) + ms);
  p.samples.forEach((id, i) => {
    const ms = (p.timeDeltas[i + 1] || 0) / 1000;
    add(self, nameOf(byId.get(id)), ms);
    const seen = new Set();
    for (let at = id; at !== undefined; at = parent.get(at)) seen.add(nameOf(byId.get(at)));
    for (const name of seen) add(total, name, ms);
  });
  const sorted = (map) => [...map.entries()].sort((a, b) => b[1] - a[1]);
  return { self: sorted(self), total: sorted(total) };
}

async function main() {
  const server = await h.startServer(h.scratch("profile"));
  const browser = await h.launchBrowser();
  try {
    const { p, marks } = await profile(browser, server.url, !process.argv.includes("--loopback"));
    console.log("marks (ms since the page opened):");
    for (const [name, at] of Object.entries(marks)) console.log("  " + Math.round(at) + "  " + name);
    const { self, total } = times(p);
    console.log("self time by function (ms):");
    for (const [name, ms] of self.slice(0, kShown)) console.log("  " + ms.toFixed(1) + "  " + name);
    console.log("total time by function, the game's and the page's (ms):");
    const ours = total.filter(([name]) => !/^\((root|program|idle)\)/.test(name));
    for (const [name, ms] of ours.slice(0, kShown * 2)) console.log("  " + ms.toFixed(1) + "  " + name);
  } finally {
    await browser.close();
    await server.stop();
  }
}

main().catch((e) => { console.error(e.stack || String(e)); process.exit(1); });
