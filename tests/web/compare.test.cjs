// The web stage draws what the headless stage dumps: one script from the same fresh start
// on both, then the desktop stage's checker reads Chromium's screenshot against the
// headless dump of the same moment (and the web stage's own dump must equal it).
//   node compare.test.cjs SCRIPT WIDTHxHEIGHT RATIO [game options...]
"use strict";
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");
const h = require("./harness.cjs");

async function main() {
  const [script, size, ratio, ...options] = process.argv.slice(2);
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
    const page = await h.openGame(browser, server.url, { width, height, ratio: Number(ratio), launch: { args, files } });
    await h.settled(page);
    const shot = path.join(dir, "shot.png");
    await page.screenshot({ path: shot, clip: { x: 0, y: 0, width, height } });
    fs.writeFileSync(path.join(dir, "web.json"), await page.evaluate(() => window.hogmire.readFile("/run/web.json")));
    if (page.problems.length) h.fail("the page reported: " + page.problems.join("\n"));
    try {
      execFileSync(process.env.HOG_SCREENSHOT_CHECK,
                   [shot, path.join(dir, "headless.json"), process.env.HOG_ASSETS_DIR, path.join(dir, "web.json")],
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

main().then(() => console.log("1 passed, 0 failed"), (e) => { console.error(e.stack || String(e)); console.log("0 passed, 1 failed"); process.exit(1); });
