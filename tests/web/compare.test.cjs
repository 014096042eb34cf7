// The web stage draws what the headless stage dumps: one script from the same fresh start
// on both, then the desktop stage's checker reads Chromium's screenshot against the
// headless dump of the same moment. The web stage's own dump must equal it but for the
// widths and ink of texts, which the browser's fonts measure (a label keeps its height and place).
//   node compare.test.cjs [--cuts-only] SCRIPT WIDTHxHEIGHT RATIO [game options...]
// --cuts-only: every sheet that has a start-up cut is refused whole, so the moment must be
// drawn from the cuts alone (the start-up scene's first frame on a slow link).
// (environment as tests/web/CMakeLists.txt sets it; HOG_WEB_SCREENSHOT=FILE keeps the picture)
"use strict";
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");
const h = require("./harness.cjs");

// Differences between two dumps of the same moment; a label's width (and so its left edge)
// and its ink may differ by the browser's text measure.
function dumpDifferences(headless, web) {
  const faults = [];
  const kTextSlack = 0.05;  // of the width, at least 2 points
  const compare = (a, b, where) => {
    for (const key of Object.keys(a)) {
      if (key === "children" || key === "box" || key === "ink") continue;
      if (JSON.stringify(a[key]) !== JSON.stringify(b[key])) faults.push(where + "." + key + ": " + JSON.stringify(a[key]) + " vs " + JSON.stringify(b[key]));
    }
    if (a.box && b.box) {
      const slack = a.kind === "label" ? Math.max(2, a.box.width * kTextSlack) : 0.01;
      const centre = (box) => box.x + box.width / 2;
      const same = (x, y, s) => Math.abs(x - y) <= s;
      const alignedSame = same(a.box.x, b.box.x, slack) || same(centre(a.box), centre(b.box), 0.01) ||
                          same(a.box.x + a.box.width, b.box.x + b.box.width, 0.01);
      if (!same(a.box.width, b.box.width, slack) || !alignedSame || !same(a.box.y, b.box.y, 0.01) ||
          !same(a.box.height, b.box.height, 0.01)) {
        faults.push(where + ".box: " + JSON.stringify(a.box) + " vs " + JSON.stringify(b.box));
      }
    }
    if (!a.ink !== !b.ink) faults.push(where + ".ink: " + JSON.stringify(a.ink) + " vs " + JSON.stringify(b.ink));
    if (a.ink && b.ink && a.box) {
      // The ink's sides as the box's: across by the browser's text measure; up and down by
      // the headless stage's rounding of the ink out to whole points at either side.
      const across = Math.max(2, a.box.width * kTextSlack), upDown = 2;
      const near = (x, y, s) => Math.abs(x - y) <= s;
      if (!near(a.ink.x, b.ink.x, across) || !near(a.ink.x + a.ink.width, b.ink.x + b.ink.width, across) ||
          !near(a.ink.y, b.ink.y, upDown) || !near(a.ink.y + a.ink.height, b.ink.y + b.ink.height, upDown)) {
        faults.push(where + ".ink: " + JSON.stringify(a.ink) + " vs " + JSON.stringify(b.ink));
      }
    }
    const ac = a.children || [], bc = b.children || [];
    if (ac.length !== bc.length) faults.push(where + ": " + ac.length + " children vs " + bc.length);
    for (let i = 0; i < Math.min(ac.length, bc.length); ++i) compare(ac[i], bc[i], where + "/" + i + ":" + ac[i].kind);
  };
  for (const key of Object.keys(headless)) {
    if (key !== "nodes" && JSON.stringify(headless[key]) !== JSON.stringify(web[key])) faults.push(key + " differs");
  }
  compare({ kind: "scene", children: headless.nodes }, { kind: "scene", children: web.nodes }, "scene");
  return faults;
}

// Refuses every whole sheet that has a start-up cut beside it; the list of what was refused.
async function refuseWholeSheets(page) {
  const refused = [];
  await page.setRequestInterception(true);
  page.on("request", (request) => {
    const url = request.url();
    const file = url.replace(/^.*\/play\//, "");
    if (/\.webp$/.test(file) && fs.existsSync(path.join(h.config.play, file.replace(/\.webp$/, ".first.webp")))) {
      refused.push(file);
      request.abort();
    } else {
      request.continue();
    }
  });
  return refused;
}

async function main() {
  const cutsOnly = process.argv[2] === "--cuts-only";
  const [script, size, ratio, ...options] = process.argv.slice(cutsOnly ? 3 : 2);
  const [width, height] = size.split("x").map(Number);
  const dir = h.scratch("compare-" + path.basename(script, ".txt"));
  const text = fs.readFileSync(script, "utf8");
  const answers = script.replace(/\.txt$/, ".answers.json");
  const hasAnswers = fs.existsSync(answers);

  const headlessScript = path.join(dir, "headless.txt");
  fs.writeFileSync(headlessScript, text + "\ndump " + path.join(dir, "headless.json") + "\n");
  execFileSync(process.env.HOG_HOGMIRE_BINARY,
               ["--headless", "--assets", process.env.HOG_ASSETS_DIR, "--data", path.join(dir, "headless-data"),
                "--script", headlessScript, ...(hasAnswers ? ["--answers", answers] : []), ...options],
               { stdio: ["ignore", "pipe", "pipe"], env: { ...process.env, TZ: "JST-9" } });

  const files = { "/run/script.txt": text + "\ndump /run/web.json\n" };
  if (hasAnswers) files["/run/answers.json"] = fs.readFileSync(answers, "utf8");
  const args = ["--script", "/run/script.txt", ...(hasAnswers ? ["--answers", "/run/answers.json"] : []), ...options];
  const server = await h.startServer(dir);
  const browser = await h.launchBrowser();
  try {
    // The page in the game's language, as a player's would be: it fetches that language's
    // start-up pictures early.
    const lang = options.includes("--lang") ? options[options.indexOf("--lang") + 1] : "en";
    const page = await h.openGame(browser, server.url, { width, height, ratio: Number(ratio), launch: { args, files },
                                                         lang, before: cutsOnly ? refuseWholeSheets : null });
    await h.settled(page);
    if (cutsOnly) {
      const { missing } = await h.status(page);
      if (!page.refused.length) h.fail("no whole sheet was asked for: the cuts were not tried");
      if (missing !== 0) h.fail(missing + " pictures are not in the start-up cuts (" + page.refused.join(", ") + " refused)");
    }
    const shot = path.join(dir, "shot.png");
    await page.screenshot({ path: shot, clip: { x: 0, y: 0, width, height } });
    // HOG_WEB_SCREENSHOT=FILE keeps a copy (the README's pictures are made so).
    if (process.env.HOG_WEB_SCREENSHOT) fs.copyFileSync(shot, process.env.HOG_WEB_SCREENSHOT);
    fs.writeFileSync(path.join(dir, "web.json"), await page.evaluate(() => window.hogmire.readFile("/run/web.json")));
    if (page.problems.length) h.fail("the page reported: " + page.problems.join("\n"));
    const faults = dumpDifferences(JSON.parse(fs.readFileSync(path.join(dir, "headless.json"), "utf8")),
                                   JSON.parse(fs.readFileSync(path.join(dir, "web.json"), "utf8")));
    if (faults.length) h.fail("the web stage's dump differs from the headless stage's:\n" + faults.join("\n"));
    try {
      execFileSync(process.env.HOG_SCREENSHOT_CHECK, [shot, path.join(dir, "headless.json"), process.env.HOG_ASSETS_DIR],
                   { stdio: "inherit" });
    } catch (e) {
      h.fail("the screenshot does not match the headless dump (pictures in " + dir + ")");
    }
  } finally {
    await browser.close();
    await server.stop();
  }
  fs.rmSync(dir, { recursive: true, force: true });
}

h.runTest(main);
