// The page in another engine than Chromium (OSTRENA_ENGINE=firefox or webkit) on a 390 x 844 phone screen
// at three device pixels a point: the start screen, the tutorial to the first bake by pointer, the floor as
// the native headless build draws it, and the save found again after a reload. A screenshot of the page
// after the bake is left in the artifacts directory to be looked at. Every sound the page packs decodes in
// the engine as the native file does.
//   OSTRENA_ENGINE=firefox OSTRENA_WEB_PAGE=build/web OSTRENA_BIN=build/test/ostrena node --test engine_test.mjs
import assert from "node:assert/strict";
import { mkdirSync, writeFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { after, before, test } from "node:test";

import { openEngine } from "./engines.mjs";
import { FRAME, TO_FIRST_BAKE, advanceInPage, assertCloseToNative, comparePicturesInPage, framePointInPage, nativeFloorShot,
         sceneShotInPage, servePage } from "./page.mjs";
import { compareSoundsInPage, nativeSounds, soundFaults } from "./sounds.mjs";

const engine = process.env.OSTRENA_ENGINE ?? "firefox";
const pageDir = resolve(process.env.OSTRENA_WEB_PAGE ?? "build/web");
const artifacts = join(resolve(process.env.OSTRENA_WEB_ARTIFACTS ?? join(pageDir, "..", "web-test")), engine);
const assets = resolve(process.env.OSTRENA_ASSETS ?? "build/test/iPhone");

let server;
let browser;

before(async () => {
  mkdirSync(artifacts, { recursive: true });
  server = await servePage(pageDir);
  browser = await openEngine(engine);
});

after(async () => {
  await browser?.close();
  server?.close();
});

async function waitFor(what, check, seconds = 60) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    if (await browser.evaluate(check).catch(() => false)) return;
    if (Date.now() > until) {
      const log = await browser.evaluate(() => (globalThis.Module?.ostrenaLog ?? []).join("\n")).catch(() => "");
      throw new Error(`${engine}: ${what} did not happen in ${seconds} s\n${log}`);
    }
    await new Promise((r) => setTimeout(r, 200));
  }
}

const advance = (n) => browser.evaluate(advanceInPage, n);
const values = async () => Object.fromEntries(Object.entries(JSON.parse(
  await browser.evaluate(() => Module.UTF8ToString(Module._ostrena_store_json())))).map(([k, e]) => [k, e.value]));

async function pressAt({ x, y }) {
  await browser.pointer("down", x, y);
  await advance(1);
  await browser.pointer("up", x, y);
  await advance(1);
}

// The game launched behind its start screen; a touch on it lets the opening play.
async function startGame() {
  await waitFor("the game's launch", () => typeof Module !== "undefined" && Module.calledRun &&
    Module.UTF8ToString(Module._ostrena_tree_json()) !== "null" && getComputedStyle(document.getElementById("start")).display !== "none");
  const box = await browser.evaluate(() => {
    const r = document.getElementById("start").getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  });
  await pressAt(box);
  await waitFor("the start screen to go", () => getComputedStyle(document.getElementById("start")).display === "none", 10);
  // Every asset package, there for a player once the opening is over (the test plays it in a moment).
  await waitFor("the page's packages", () => (globalThis.ostrenaPackages ?? []).every((p) => p.arrived), 60);
}

async function play(steps) {
  for (const [kind, ...args] of steps) {
    if (kind === "wait") await advance(Math.round(args[0] * 60));
    else await pressAt(await browser.evaluate(framePointInPage, [args[0], args[1], FRAME]));
  }
}

test(`${engine}: a new player reaches the first bake by pointer, drawn as natively, and a reload finds the save`,
     async () => {
  const native = nativeFloorShot(join(artifacts, "floor-native.png"), join(artifacts, "floor.script"));
  await browser.goto(`${server.url}?seed=1&hold=0&clock=virtual&lang=ja`);
  await startGame();
  assert.equal(await browser.evaluate(() => document.documentElement.lang), "ja", "the page's language");
  await play(TO_FIRST_BAKE);
  const baked = await values();
  assert.equal(baked.tutorial1, true, "the tutorial is done");
  assert.equal(baked.makePanName1, "recipi1", "tray 1 bakes the tutorial's bread");

  const shot = await browser.evaluate(sceneShotInPage);
  assert.ok(shot, "the page saved its picture of the floor");
  writeFileSync(join(artifacts, "floor-web.png"), Buffer.from(shot, "base64"));
  const compared = await browser.evaluate(comparePicturesInPage, [shot, native]);
  writeFileSync(join(artifacts, "floor-compare.json"), JSON.stringify(compared));
  assertCloseToNative(compared);
  await browser.screenshot(join(artifacts, "phone-390x844.png"));

  await browser.reload();
  await startGame();
  await advance(60);
  const reloaded = await values();
  for (const key of ["tutorial1", "makePanName1", "makePanNums1", "money", "level"])
    assert.deepEqual(reloaded[key], baked[key], `${key} after the reload`);
  const log = await browser.evaluate(() => Module.ostrenaLog);
  assert.deepEqual(log.filter((line) => /warning|error/.test(line)), [], "nothing went wrong on the way");
});

test(`${engine}: every sound the page packs decodes as the native file does, its FLACs to the same samples`,
     async () => {
  await browser.goto(`${server.url}?seed=1&hold=0&clock=virtual&lang=en`);
  await startGame();
  const results = await browser.evaluate(compareSoundsInPage, nativeSounds(assets));
  assert.deepEqual(soundFaults(results), [], JSON.stringify(results, null, 1));
  assert.ok(results.some((r) => r.packedAs === "flac"), "the page packs its effects as FLAC");
});
