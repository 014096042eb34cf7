// What the web stage's browser tests share: the game server serving the stage, headless
// Chromium driven over the DevTools protocol (puppeteer-core), and the game's own view of
// its scene (the page's window.hogmire) to find what to touch.
"use strict";
const { execFileSync, spawn } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const puppeteer = require("puppeteer-core");

const config = {
  server: process.env.HOG_SERVER_BINARY,
  farmSeed: process.env.HOG_FARM_SEED,
  play: process.env.HOG_WEB_PLAY_DIR,
  chromium: process.env.HOG_CHROMIUM || "chromium",
};

function fail(message) {
  throw new Error(message);
}

function scratch(name) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "hog-web-" + name + "-"));
  return dir;
}

// The game server on a free loopback port, on SQLite in a scratch folder.
async function startServer(dir) {
  const db = path.join(dir, "server.db");
  const child = spawn(config.server, ["--listen", "127.0.0.1:0", "--db", "sqlite:" + db, "--play", config.play],
                      { stdio: ["ignore", "pipe", "pipe"] });
  let log = "";
  const port = await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error("the server did not start:\n" + log)), 15000);
    const read = (chunk) => {
      log += chunk;
      const found = /listening on [^:]+:(\d+)/.exec(log);
      if (found) { clearTimeout(timer); resolve(Number(found[1])); }
    };
    child.stdout.on("data", read);
    child.stderr.on("data", read);
    child.on("exit", (code) => reject(new Error("the server stopped (" + code + "):\n" + log)));
  });
  return {
    url: "http://127.0.0.1:" + port + "/",
    db,
    log: () => log,
    stop: () => new Promise((resolve) => { child.once("exit", resolve); child.kill("SIGTERM"); }),
  };
}

function findChromium() {
  if (path.isAbsolute(config.chromium)) return config.chromium;
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    const candidate = path.join(dir, config.chromium);
    if (fs.existsSync(candidate)) return candidate;
  }
  fail("chromium not found on PATH (Debian package chromium), or set HOG_CHROMIUM");
}

async function launchBrowser() {
  const args = ["--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run",
                "--disable-quic", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
                "--autoplay-policy=no-user-gesture-required"];
  // Chromium refuses to start as root with its sandbox on.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return puppeteer.launch({ executablePath: findChromium(), headless: true, args,
                            userDataDir: scratch("profile"), protocolTimeout: 120000 });
}

// A page of the given size (CSS pixels) and pixel ratio, in Tokyo's time zone like the
// other stages' tests; launch = {args, files} for the page's window.hogmireLaunch; before(page),
// if given, runs before the page opens, and what it returns is kept as page.refused.
async function openGame(browser, url, { width = 400, height = 700, ratio = 1, launch = null, lang = "en",
                                       before = null } = {}) {
  const page = await browser.newPage();
  await page.emulateTimezone("Asia/Tokyo");
  await page.setViewport({ width, height, deviceScaleFactor: ratio, hasTouch: true, isMobile: false });
  const problems = [];
  page.on("pageerror", (e) => problems.push(String(e)));
  page.on("console", (m) => { if (process.env.HOG_WEB_VERBOSE) console.log("page:", m.text()); });
  if (launch) await page.evaluateOnNewDocument((l) => { window.hogmireLaunch = l; }, launch);
  page.problems = problems;
  if (before) page.refused = await before(page);
  await page.goto(url + "play/?lang=" + lang, { waitUntil: "load" });
  await started(page);
  return page;
}

async function started(page) {
  await page.waitForFunction(() => window.hogmire && (window.hogmire.started || window.hogmire.error),
                             { timeout: 60000 });
  const error = await page.evaluate(() => window.hogmire.error);
  if (error) fail("the game did not start: " + error + "\n" + page.problems.join("\n"));
}

const status = (page) => page.evaluate(() => window.hogmire.status());
const dump = (page) => page.evaluate(() => window.hogmire.dump());

// Every picture of the scene has arrived and drawn, a few frames later.
async function settled(page) {
  await page.waitForFunction(() => {
    const s = window.hogmire.status();
    if (s.loading > 0) { window.hogmireSettled = undefined; return false; }
    if (window.hogmireSettled === undefined) window.hogmireSettled = s.frames;
    return s.frames - window.hogmireSettled >= 3;
  }, { timeout: 60000, polling: 50 });
  await page.evaluate(() => { window.hogmireSettled = undefined; });
}

async function waitForScene(page, name, timeout = 30000) {
  await page.waitForFunction((n) => window.hogmire.status().scene === n, { timeout }, name);
}

// Over a dump's nodes (or one node's tree), each with whether it shows.
function walk(tree, visit) {
  const visitNode = (node) => {
    visit(node, node.visible !== false);
    for (const child of node.children || []) visitNode(child);
  };
  for (const node of tree.nodes || [tree]) visitNode(node);
}

// The last (topmost) visible node that matches.
function findNode(tree, test) {
  let found = null;
  walk(tree, (node, shown) => { if (shown && test(node)) found = node; });
  return found;
}

async function tapDesign(page, x, y) {
  const [cx, cy] = await page.evaluate((px, py) => window.hogmire.designToCss(px, py), x, y);
  await page.touchscreen.tap(cx, cy);
}

// A finger resting on a point for a while before it lifts, as a real finger's tap does.
async function holdDesign(page, x, y, seconds) {
  const [cx, cy] = await page.evaluate((px, py) => window.hogmire.designToCss(px, py), x, y);
  await page.touchscreen.touchStart(cx, cy);
  await new Promise((r) => setTimeout(r, seconds * 1000));
  await page.touchscreen.touchEnd();
}

// A finger put down, moved over `seconds` in steps, and lifted (design points); `to` may
// be a function asked for the target as the finger goes (a walking pig).
// Returns where the finger lifted, in design points.
async function dragDesign(page, from, to, seconds) {
  const css = (p) => page.evaluate((x, y) => window.hogmire.designToCss(x, y), p[0], p[1]);
  const [sx, sy] = await css(from);
  let target = typeof to === "function" ? await to() : to;
  let [ex, ey] = await css(target);
  await page.touchscreen.touchStart(sx, sy);
  const steps = Math.max(2, Math.round(seconds * 30));
  for (let i = 1; i <= steps; ++i) {
    if (typeof to === "function") [ex, ey] = await css((target = await to()));
    await page.touchscreen.touchMove(sx + ((ex - sx) * i) / steps, sy + ((ey - sy) * i) / steps);
    await new Promise((r) => setTimeout(r, (seconds * 1000) / steps));
  }
  await page.touchscreen.touchEnd();
  return target;
}

// A finger on the centre of the topmost visible button showing that picture, as a script's `press`.
async function press(page, picture, timeout = 15000) {
  const until = Date.now() + timeout;
  for (;;) {
    const node = findNode(await dump(page), (n) => n.kind === "menu_item" && n.frame === picture && n.enabled !== false);
    if (node) {
      await tapDesign(page, node.box.x + node.box.width / 2, node.box.y + node.box.height / 2);
      return node;
    }
    if (Date.now() > until) fail("no button " + picture + " on " + (await status(page)).scene);
    await new Promise((r) => setTimeout(r, 100));
  }
}

async function pause(page, seconds) {
  await new Promise((r) => setTimeout(r, seconds * 1000));
}

function labels(tree) {
  const out = [];
  walk(tree, (node, shown) => { if (shown && node.kind === "label" && node.text) out.push(node.text); });
  return out;
}

// A new player's registration through the start-up dialog: the name typed into the real
// input over the canvas, then on to the farm.
async function register(page, name) {
  await settled(page);
  const box = findNode(await dump(page), (n) => n.kind === "textbox");
  if (!box) fail("no registration box on " + (await status(page)).scene);
  await tapDesign(page, box.box.x + box.box.width / 2, box.box.y + box.box.height / 2);
  // The phone's keyboard types into a real input over the canvas.
  await page.waitForSelector("#textbox:not([hidden])", { timeout: 10000 });
  await page.type("#textbox", name);
  await page.keyboard.press("Enter");
  await page.waitForSelector("#textbox[hidden]", { timeout: 10000 });
  const shown = findNode(await dump(page), (n) => n.kind === "textbox");
  if (!shown || shown.text !== name) fail("the box shows " + JSON.stringify(shown && shown.text));
  await press(page, "popup_button_ok.png");
  await waitForScene(page, "GameLayer");
}

// The page hidden (its visibility as the browser reports it) or shown again: the game goes
// to the background and draws nothing more, or comes back.
async function setHidden(page, hidden) {
  await page.evaluate((hide) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => hide });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
}

// The canvas drawn by parts, frame after frame, must be what drawing the moment whole gives.
// Hides the page first, so the moment stays; `dir` receives both pictures if they differ.
// The picture (a PNG data URL) when they agree.
async function expectKeptCanvasWhole(page, dir, what) {
  await setHidden(page, true);
  const picture = () => page.evaluate(() => document.getElementById("canvas").toDataURL("image/png"));
  const kept = await picture();
  await page.evaluate(() => window.hogmire.repaint());
  const whole = await picture();
  if (kept === whole) return kept;
  for (const [name, url] of [["kept", kept], ["whole", whole]])
    fs.writeFileSync(path.join(dir, what + "-" + name + ".png"), Buffer.from(url.split(",")[1], "base64"));
  fail(what + ": the kept canvas differs from the same moment drawn whole (" + dir + ")");
}

// The desktop tests' busy farm (five pigs, three foods, ten droppings: tests/desktop/FarmSeed.cpp)
// as openGame's launch, going on in real time after its script.
function busyFarmLaunch() {
  if (!config.farmSeed) fail("HOG_FARM_SEED (the desktop tests' desktop_farm_seed) is not set");
  const scenes = path.join(__dirname, "..", "desktop", "scenes");
  const seedDir = scratch("seed");
  execFileSync(config.farmSeed, [seedDir, "2026-05-10 12:00:00"], { env: { ...process.env, TZ: "JST-9" } });
  const files = {
    "/run/script.txt": fs.readFileSync(path.join(scenes, "busy_farm_en.txt"), "utf8"),
    "/run/answers.json": fs.readFileSync(path.join(scenes, "busy_farm_en.answers.json"), "utf8"),
  };
  for (const name of fs.readdirSync(seedDir)) {
    files["/data/game/" + name] = { base64: fs.readFileSync(path.join(seedDir, name)).toString("base64") };
  }
  fs.rmSync(seedDir, { recursive: true, force: true });
  return { args: ["--script", "/run/script.txt", "--answers", "/run/answers.json", "--then-play",
                  "--lang", "en", "--os-version", "4.1", "--clock", "2026-05-10 12:00:00"], files };
}

// A scratch folder, a game server on it and a browser for `body`; the browser and the
// server are stopped whatever `body` does, the folder is kept when it fails.
async function withServerAndBrowser(name, body) {
  const dir = scratch(name);
  const server = await startServer(dir);
  const browser = await launchBrowser();
  try {
    await body({ dir, server, browser });
  } finally {
    await browser.close();
    await server.stop();
  }
  fs.rmSync(dir, { recursive: true, force: true });
}

function expectNoPageProblems(page) {
  if (page.problems.length) fail("the page reported: " + page.problems.join("\n"));
}

// A test file's one entry: its result line, and a failing exit with the reason.
function runTest(main) {
  main().then(() => console.log("1 passed, 0 failed"),
              (e) => { console.error(e.stack || String(e)); console.log("0 passed, 1 failed"); process.exit(1); });
}

// A page in a fresh browser profile with nothing cached, as a first visit: the figures'
// phone-sized screen, and the link throttled when one is given ({ bitsPerSecond, latencyMs }).
async function freshPage(browser, link) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 400, height: 700, deviceScaleFactor: 2, hasTouch: true });
  const cdp = await page.createCDPSession();
  await cdp.send("Network.enable");
  await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
  if (link) {
    await cdp.send("Network.emulateNetworkConditions", {
      offline: false, latency: link.latencyMs,
      downloadThroughput: link.bitsPerSecond / 8, uploadThroughput: link.bitsPerSecond / 8,
    });
  }
  return { context, page, cdp };
}

// From the farm's first words into the center, past the center's own.
async function intoCenter(page) {
  await press(page, "popup_button_ok.png");
  await press(page, "menu_1_1.png");
  await waitForScene(page, "CenterLayer");
  await press(page, "popup_button_ok.png");
}

module.exports = { config, fail, scratch, startServer, launchBrowser, openGame, started, status, dump, settled,
                   waitForScene, findNode, tapDesign, holdDesign, dragDesign, press, pause, labels, walk,
                   busyFarmLaunch, register, setHidden, expectKeptCanvasWhole, withServerAndBrowser,
                   expectNoPageProblems, runTest, freshPage, intoCenter };
