// The busy farm's frame rate in headless Chromium for one or more built stages, in turns,
// beside the empty WebGL page's ceiling in each turn: on a shared machine only figures
// taken back to back compare. Run under taskset like run.sh:
//   node farm_rounds.cjs ROUNDS PLAY_DIR [PLAY_DIR...]
// Prints one JSON line per stage and round.
"use strict";
const h = require("../../tests/web/harness.cjs");
const { busyFarm, emptyWebGL } = require("./web_figures.cjs");

async function main() {
  const [rounds, ...plays] = process.argv.slice(2);
  if (!(Number(rounds) > 0) || plays.length === 0) throw new Error("usage: farm_rounds.cjs ROUNDS PLAY_DIR...");
  for (let round = 1; round <= Number(rounds); ++round) {
    for (const play of plays) {
      h.config.play = play;
      const server = await h.startServer(h.scratch("rounds"));
      const browser = await h.launchBrowser();
      try {
        const farm = await busyFarm(browser, server.url, 5);
        const ceiling = await emptyWebGL(browser, 5);
        console.log(JSON.stringify({ round, play, ...farm, emptyWebGLPage: ceiling }));
      } finally {
        await browser.close();
        await server.stop();
      }
    }
  }
}

main().catch((e) => { console.error(e.stack || String(e)); process.exit(1); });
