// Tilt on a phone: the browser's device-orientation events steer the hunt's scope, right
// leaning moves it right, left leaning left, as the accelerometer does on a device.
"use strict";
const fs = require("node:fs");
const path = require("node:path");
const h = require("./harness.cjs");

const kScopeTag = 10;

async function scopeX(page) {
  const scope = h.findNode(await h.dump(page), (n) => n.tag === kScopeTag);
  if (!scope) h.fail("no scope in " + (await h.status(page)).scene);
  return scope.x;
}

// Leans the device for a while, as a phone's sensor reports it (several times a second).
async function lean(page, gamma, seconds) {
  const until = Date.now() + seconds * 1000;
  while (Date.now() < until) {
    await page.evaluate((g) => window.dispatchEvent(new DeviceOrientationEvent("deviceorientation",
      { alpha: 0, beta: 0, gamma: g, absolute: false })), gamma);
    await new Promise((r) => setTimeout(r, 50));
  }
}

async function main() {
  // Registered, past the farm's and the center's first words, into the practice field.
  const script = fs.readFileSync(path.join(__dirname, "scenes", "to_practice_hunt.txt"), "utf8");
  const answers = fs.readFileSync(path.join(__dirname, "..", "desktop", "scenes", "farm_en.answers.json"), "utf8");
  const launch = {
    args: ["--script", "/run/script.txt", "--answers", "/run/answers.json", "--then-play", "--os-version", "4.1",
           "--clock", "2026-05-10 12:00:00"],
    files: { "/run/script.txt": script, "/run/answers.json": answers },
  };
  await h.withServerAndBrowser("tilt", async ({ dir, server, browser }) => {
    const page = await h.openGame(browser, server.url, { width: 320, height: 568, ratio: 2, launch });
    await h.waitForScene(page, "PigHuntLayer3");
    await h.press(page, "popup_button_ok.png");
    await h.pause(page, 0.8);
    await lean(page, 0, 0.3);
    const level = await scopeX(page);
    await lean(page, 35, 1.2);
    const right = await scopeX(page);
    await lean(page, -35, 1.2);
    const left = await scopeX(page);
    console.log("scope x: level " + level + ", leaning right " + right + ", then left " + left);
    if (!(right > level + 5)) h.fail("leaning right did not move the scope right (" + level + " -> " + right + ")");
    if (!(left < right - 5)) h.fail("leaning left did not move the scope left (" + right + " -> " + left + ")");
    h.expectNoPageProblems(page);
  });
}

h.runTest(main);
