// The canvas keeps its pixels from frame to frame and each frame redraws only what changed:
// after the busy farm has played a while (pigs walking), the kept canvas must be exactly
// what drawing the same moment whole gives, and the frames must have redrawn little of it.
"use strict";
const h = require("./harness.cjs");

const kPlaySeconds = 3;
const kScreenPixels = 320 * 568 * 4;

async function main() {
  await h.withServerAndBrowser("redraw", async ({ dir, server, browser }) => {
    const page = await h.openGame(browser, server.url, { width: 320, height: 568, ratio: 2,
                                                         launch: h.busyFarmLaunch() });
    await h.settled(page);
    const before = await h.status(page);
    const pigsBefore = JSON.stringify(await h.dump(page));
    await h.pause(page, kPlaySeconds);
    const after = await h.status(page);
    if (JSON.stringify(await h.dump(page)) === pigsBefore) h.fail("nothing moved on the farm: the test shows nothing");
    await h.expectKeptCanvasWhole(page, dir, "busy-farm");
    const frames = after.frames - before.frames;
    const share = (after.redrawnPixels - before.redrawnPixels) / frames / kScreenPixels;
    console.log(frames + " frames, " + (share * 100).toFixed(1) + " % of the screen redrawn a frame");
    if (!(share > 0)) h.fail("the walking pigs were never redrawn");
    if (!(share < 0.5)) h.fail("the still farm is redrawn every frame (" + share + " screens a frame)");
    h.expectNoPageProblems(page);
  });
}

h.runTest(main);
