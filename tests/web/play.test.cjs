// A new player in a phone's browser: registers through the dialog with touches, buys a
// piglet and feeds it (the piglet eats the food), then reloads the page and finds the same farm, owner and points;
// the server has the owner.
"use strict";
const { execFileSync } = require("node:child_process");
const h = require("./harness.cjs");

const kFarmPointsTag = 99;
const kStartPoints = 3000;
const kRankCPrice = 100;
const kAcornPrice = 20;

async function buyPiglet(page) {
  await h.intoCenter(page);
  await h.press(page, "titlebar01_1.png");
  await h.pause(page, 0.9);
  await h.press(page, "menubar03_1.png");
  await h.pause(page, 0.3);
  await h.press(page, "popup_button_yes.png");
  await h.pause(page, 2);
  await h.press(page, "popup_button_close.png");
  await h.waitForScene(page, "GameLayer");
  await h.settled(page);
}

function pigsOf(tree) {
  const pigs = [];
  h.walk(tree, (n, shown) => { if (shown && n.kind === "sprite" && /^pig\d+_/.test(n.frame || "")) pigs.push(n); });
  return pigs;
}

async function feed(page) {
  await h.press(page, "popup_button_ok.png");  // "Your piglet has arrived!"
  const [pig] = pigsOf(await h.dump(page));
  if (!pig) h.fail("no pig on the farm after buying one");
  // A finger's tap outlasts the status's delay: the status opens under the finger.
  await h.holdDesign(page, pig.x, pig.y, 0.4);
  await h.pause(page, 0.3);
  await h.tapDesign(page, 160, 284);  // closes its status
  await h.pause(page, 0.3);
  await h.press(page, "popup_button_ok.png");
  await h.press(page, "ficon_01_1.png");
  await h.press(page, "popup_button_yes.png");
  await h.pause(page, 0.3);
  // A finger on the food picks up the pig instead while the pig stands over it: take the
  // food by a corner the pig leaves clear, as a player would, once the pig's walk gives one
  // (a piglet may doze over it for a while). Its walk runs by the page's frames, which a busy
  // machine slows, so the wait is long.
  const clearSpot = await page.waitForFunction(() => {
    const boxes = [];
    let food = null;
    const visit = (n) => {
      if (n.box && n.frame && /^pig\d+_/.test(n.frame)) boxes.push(n.box);
      if (n.frame === "food_01.png" && n.box) food = n.box;
      (n.children || []).forEach(visit);
    };
    window.hogmire.dump().nodes.forEach(visit);
    if (!food) return null;
    const inside = (b, x, y) => b.x <= x && x <= b.x + b.width && b.y <= y && y <= b.y + b.height;
    for (const [fx, fy] of [[0.5, 0.5], [0.25, 0.25], [0.75, 0.25], [0.25, 0.75], [0.75, 0.75]]) {
      const x = food.x + food.width * fx, y = food.y + food.height * fy;
      if (!boxes.some((b) => inside(b, x, y))) return [x, y];
    }
    return null;
  }, { timeout: 90000, polling: 100 }).then((handle) => handle.jsonValue());
  // Carried onto the pig, wherever it walks meanwhile.
  const pigNow = async () => { const [pig] = pigsOf(await h.dump(page)); return [pig.x, pig.y]; };
  const lifted = await h.dragDesign(page, clearSpot, pigNow, 0.5);
  // The food lies where it was dropped, by the pig, not back on its place.
  const food = () => page.evaluate(() => {
    let found = null;
    const visit = (n) => { if (n.frame === "food_01.png") found = [n.x, n.y]; (n.children || []).forEach(visit); };
    window.hogmire.dump().nodes.forEach(visit);
    return found;
  });
  const dropped = await food();
  if (!dropped) h.fail("the food is gone as it was dropped");
  // All the way: a food left behind on the way is not put down, and no pig eats it.
  if (Math.hypot(dropped[0] - lifted[0], dropped[1] - lifted[1]) > 3) {
    h.fail("the food did not follow the finger to " + lifted.map(Math.round) + ": it lies at " + dropped.map(Math.round));
  }
  // The hungry piglet it lies by eats it: the food goes. Real time on a busy machine's slow
  // frames, so the wait is generous; the headless farm eats it in two seconds.
  await page.waitForFunction(() => !JSON.stringify(window.hogmire.dump()).includes('"food_01.png"'),
                             { timeout: 60000, polling: 200 })
    .catch(async () => h.fail("the piglet did not eat the food dropped by it; the food at " + (await food())));
}

async function farmFacts(page) {
  const tree = await h.dump(page);
  const points = h.findNode(tree, (n) => n.kind === "label" && n.tag === kFarmPointsTag);
  const settings = JSON.parse(await page.evaluate(() => window.hogmire.readFile("/data/game/settings.json")));
  const foods = [];
  h.walk(tree, (n, shown) => { if (shown && /^food_\d+\.png$/.test(n.frame || "")) foods.push(n.frame); });
  return { points: points && points.text, foods, pigs: pigsOf(tree).map((p) => p.frame.replace(/_\d+\.png$/, "")),
           owner: settings.owner, ownerNo: settings.ownerNo };
}

async function main() {
  await h.withServerAndBrowser("play", async ({ dir, server, browser }) => {
    const page = await h.openGame(browser, server.url, { width: 400, height: 700, ratio: 2, lang: "en" });
    await h.register(page, "Hanako");
    await buyPiglet(page);
    await feed(page);
    const before = await farmFacts(page);
    console.log("before the reload:", JSON.stringify(before));
    if (before.points !== String(kStartPoints - kRankCPrice - kAcornPrice)) h.fail("points after buying: " + before.points);
    if (before.pigs.length !== 1) h.fail("pigs after buying: " + before.pigs);
    if (before.foods.length !== 0) h.fail("foods left after the meal: " + before.foods);
    // Everything acknowledged is in IndexedDB once the page says so; then the tab goes.
    await page.waitForFunction(() => window.hogmire.storageIdle(), { timeout: 20000 });
    await page.reload({ waitUntil: "load" });
    await h.started(page);
    await h.waitForScene(page, "GameLayer");
    await h.settled(page);
    const after = await farmFacts(page);
    console.log("after the reload:", JSON.stringify(after));
    if (after.foods.length !== 0) h.fail("the eaten food is back after the reload: " + after.foods);
    for (const key of ["points", "owner", "ownerNo"]) {
      if (after[key] !== before[key]) h.fail(key + " was " + before[key] + ", is " + after[key] + " after the reload");
    }
    if (JSON.stringify(after.pigs) !== JSON.stringify(before.pigs)) h.fail("pigs " + before.pigs + " became " + after.pigs);
    const owners = execFileSync("sqlite3", [server.db, "SELECT owner_no, name FROM owners"], { encoding: "utf8" }).trim();
    if (owners !== before.ownerNo + "|Hanako") h.fail("the server's owners: " + JSON.stringify(owners));
    h.expectNoPageProblems(page);
  });
}

h.runTest(main);
