// The store's question for a point pack is drawn over the game, the bars included, and goes
// again: the canvas kept from frame to frame must show it, and then the game without it,
// exactly as the same moments drawn whole.
"use strict";
const h = require("./harness.cjs");

const kPack = "menubar06_1.png";  // 2000 points

async function main() {
  await h.withServerAndBrowser("store", async ({ dir, server, browser }) => {
    // Taller than the game: bars above and below, which the question dims too.
    const page = await h.openGame(browser, server.url, { width: 320, height: 640, ratio: 2, lang: "en" });
    await h.register(page, "Taro");
    await h.intoCenter(page);
    await h.press(page, "titlebar10_1.png");
    await h.pause(page, 0.9);
    await h.press(page, kPack);
    await page.waitForFunction(() => window.hogmire.status().storeUp, { timeout: 15000 });
    await h.pause(page, 0.3);
    const up = await h.expectKeptCanvasWhole(page, dir, "question-up");
    await h.setHidden(page, false);
    await page.keyboard.press("Escape");
    await page.waitForFunction(() => !window.hogmire.status().storeUp, { timeout: 15000 });
    await h.pause(page, 0.5);
    const gone = await h.expectKeptCanvasWhole(page, dir, "question-gone");
    if (up === gone) h.fail("the store's question never showed on the canvas");
    h.expectNoPageProblems(page);
  });
}

h.runTest(main);
