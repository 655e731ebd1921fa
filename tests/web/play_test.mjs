// The browser build played in Debian's Chromium on a phone-sized touch screen: the tutorial to the first
// bake by touches, the save found again after a reload, damaged saved values read as the native store reads
// them, the mouse wheel, and the floor drawn as the native headless build draws it.
//   OSTRENA_WEB_PAGE=build/web OSTRENA_BIN=build/test/ostrena OSTRENA_ASSETS=build/test/iPhone \
//     node --test tests/web/play_test.mjs
import assert from "node:assert/strict";
import { mkdirSync, mkdtempSync, readdirSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { after, before, test } from "node:test";

import { TO_FIRST_BAKE, advance, assertCloseToNative, click, comparePicturesInPage, launchBrowser, nativeFloorShot,
         openGame, phoneContext, play, sceneShotInPage, servePage, startOwnChromium, storeJson,
         tapNode, touchEvent, waitForGame } from "./page.mjs";

const pageDir = resolve(process.env.OSTRENA_WEB_PAGE ?? "build/web");
const artifacts = resolve(process.env.OSTRENA_WEB_ARTIFACTS ?? join(pageDir, "..", "web-test"));

let server;
let browser;

before(async () => {
  mkdirSync(artifacts, { recursive: true });
  server = await servePage(pageDir);
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  server?.close();
});

function values(store) {
  return Object.fromEntries(Object.entries(store).map(([key, entry]) => [key, entry.value]));
}

test("the whole page, assets and font included, loads in at most 15 MB", () => {
  // As built, without the compressed copies the server may send instead.
  const sizes = Object.fromEntries(readdirSync(pageDir).filter((name) => !/\.(br|gz)$/.test(name))
    .map((name) => [name, statSync(join(pageDir, name)).size]));
  const total = Object.values(sizes).reduce((a, b) => a + b, 0);
  assert.ok(total <= 15 * 1024 * 1024, `the page is ${total} bytes: ${JSON.stringify(sizes)}`);
});

test("a new player reaches the first bake by touch, and a reload finds the save", async () => {
  const context = await phoneContext(browser);
  const page = await openGame(context, server.url, { seed: 1, hold: 0 });
  await play(page, TO_FIRST_BAKE);
  const baked = values(await storeJson(page));
  assert.equal(baked.tutorial1, true, "the tutorial is done");
  assert.equal(baked.makePanName1, "recipi1", "tray 1 bakes the tutorial's bread");
  assert.equal(baked.makePanNums1, 1);
  assert.equal(baked.money, 200);
  // Browsers keep sound off until the first tap; the taps woke it and the floor's music plays.
  const sound = await page.evaluate(() => ({ state: Module.ostrenaAudio.context.state,
                                             music: Module.ostrenaAudio.music !== null }));
  assert.deepEqual(sound, { state: "running", music: true });

  await page.reload();
  await waitForGame(page);
  await advance(page, 60);
  const reloaded = values(await storeJson(page));
  for (const key of ["tutorial1", "makePanName1", "makePanNums1", "makePanNums", "money", "level", "exp"])
    assert.deepEqual(reloaded[key], baked[key], `${key} after the reload`);
  // What the game reads is what the page's storage holds, key for key.
  const stored = await page.evaluate(() => localStorage.getItem("ostrena:makePanName1"));
  assert.equal(stored, "string:recipi1");
  assert.deepEqual(page.logLines.filter((line) => /warning|error/.test(line)), []);
  await context.close();
});

test("a browser killed right after the first bake loses nothing", async () => {
  const profile = mkdtempSync(join(tmpdir(), "ostrena-profile-"));
  const started = [];
  const start = async () => {
    started.push(await startOwnChromium(profile));
    return openGame(started.at(-1).browser.contexts()[0], server.url, { seed: 1, hold: 0 });
  };
  try {
    let page = await start();
    await play(page, TO_FIRST_BAKE);
    const baked = values(await storeJson(page));
    // Long enough for a durable write to reach the disk, far shorter than the browser's own saving delay.
    await new Promise((resolve) => setTimeout(resolve, 300));
    await started[0].kill();

    page = await start();
    const found = values(await storeJson(page));
    for (const key of ["tutorial1", "makePanName1", "makePanNums1", "money"])
      assert.deepEqual(found[key], baked[key], `${key} after the browser was killed`);
  } finally {
    for (const chromium of started) await chromium.kill();
    rmSync(profile, { recursive: true, force: true });
  }
});

test("hiding the page sends the game to the background and showing it brings it back", async () => {
  const context = await phoneContext(browser);
  const page = await openGame(context, server.url, { seed: 1, hold: 0 });
  await play(page, TO_FIRST_BAKE);
  const setVisibility = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { value: h, configurable: true });
    Object.defineProperty(document, "visibilityState", { value: h ? "hidden" : "visible", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  const frames = () => page.evaluate(() => Module._ostrena_frames());
  const runFreely = async () => {
    await page.evaluate(() => Module._ostrena_hold_at(-1));
    await page.waitForTimeout(500);
  };

  await setVisibility(true);
  const hiddenAt = await frames();
  await runFreely();
  assert.equal(await frames(), hiddenAt, "no frame runs while the page is hidden");
  assert.equal(values(await storeJson(page)).isBackground, true);

  await setVisibility(false);
  await runFreely();
  assert.ok(await frames() > hiddenAt, "frames run again once the page shows");
  await context.close();
});

test("a second finger neither moves nor ends the touch, as on the phone", async () => {
  const context = await phoneContext(browser);
  const page = await openGame(context, server.url, { seed: 1, hold: 0 });
  const [wait, [, okX, okY], ...rest] = TO_FIRST_BAKE;
  await play(page, [wait]);
  // The first finger holds OK while a second lands, slides and lifts far from it; OK still takes the tap.
  await touchEvent(page, "touchStart", [[1, okX, okY]]);
  await advance(page, 1);
  await touchEvent(page, "touchStart", [[1, okX, okY], [2, 100, 1000]]);
  await advance(page, 1);
  await touchEvent(page, "touchMove", [[1, okX, okY], [2, 600, 1000]]);
  await advance(page, 1);
  await touchEvent(page, "touchEnd", [[1, okX, okY]]);
  await advance(page, 1);
  await touchEvent(page, "touchEnd", []);
  await advance(page, 1);
  await play(page, rest);
  assert.equal(values(await storeJson(page)).makePanName1, "recipi1", "the tutorial went on to the bake");
  await context.close();
});

test("a desktop browser plays it with the mouse", async () => {
  const context = await browser.newContext({ viewport: { width: 900, height: 700 } });
  const page = await openGame(context, server.url, { seed: 1, hold: 0 });
  await play(page, TO_FIRST_BAKE, click);
  assert.equal(values(await storeJson(page)).makePanName1, "recipi1", "the clicks led to the first bake");
  await context.close();
});

test("the mouse wheel turns the trophy book's pages, one page a notch", async () => {
  const context = await browser.newContext({ viewport: { width: 900, height: 700 } });
  const page = await openGame(context, server.url, { seed: 1, hold: 0 });
  // After the first bake: the other menu, then its trophy button.
  await play(page, [...TO_FIRST_BAKE, ["wait", 1], ["tap", 560, 116], ["wait", 2], ["tap", 320, 795], ["wait", 2]],
             click);
  const shownPage = async () => {
    const find = (node) => node.class === "PageScrollLayer" ? node : (node.children ?? []).map(find).find(Boolean);
    const pager = find(JSON.parse(await page.evaluate(() => Module.UTF8ToString(Module._ostrena_tree_json()))));
    return pager?.page;
  };
  assert.equal(await shownPage(), 1, "the book opens on its middle page");
  await page.mouse.wheel(0, 100);
  await advance(page, 60);
  assert.equal(await shownPage(), 2, "rolling towards the player turns to the next page");
  await page.mouse.wheel(0, -200);
  await advance(page, 60);
  assert.equal(await shownPage(), 0, "two notches away from the player turn back two pages");
  await context.close();
});

test("damaged values in the page's storage read as the native store reads them", async () => {
  // Each value is read through the game's getters when the store is dumped, as the headless dump-store does.
  const cases = [
    { item: "int:12x", message: "key 'exp' holds a int that is not a number; reading 0" },
    { item: "int:", message: "key 'exp' holds a int that is not a number; reading 0" },
    { item: "int:1.5", message: "key 'exp' holds a int that is not a number; reading 0" },
    { item: "int:99999999999999999999", message: "key 'exp' holds a int that is not a number; reading 0" },
    { item: "garbage", message: "key 'exp' has the unknown type 'garbage'" },
  ];
  const key = "exp";  // read by the game, not written at launch
  for (const { item, message } of cases) {
    const context = await phoneContext(browser);
    await context.addInitScript(([k, v]) => {
      if (!sessionStorage.getItem("seeded")) {
        localStorage.setItem(`ostrena:${k}`, v);
        sessionStorage.setItem("seeded", "1");
      }
    }, [key, item]);
    const page = await openGame(context, server.url, { seed: 1, hold: 0 });
    await advance(page, 30);
    const exp = (await storeJson(page)).exp;
    assert.ok(page.logLines.some((line) => line.includes(message)), `${item}: logged "${message}"\n${page.logLines.join("\n")}`);
    assert.ok(exp === undefined || exp.value === 0, `${item}: reads as nothing, not ${JSON.stringify(exp)}`);
    assert.ok(!page.logLines.some((line) => line.startsWith("page error")), `${item}: the page keeps running`);
    await context.close();
  }
});

test("the floor looks as the native headless build draws it", async () => {
  const native = nativeFloorShot(join(artifacts, "floor-native.png"), join(artifacts, "floor.script"));
  const context = await phoneContext(browser);
  const page = await openGame(context, server.url, { seed: 1, hold: 0, clock: "virtual", lang: "ja" });
  await play(page, TO_FIRST_BAKE);
  const shot = await page.evaluate(sceneShotInPage);
  assert.ok(shot, "the page saved its screenshot");
  writeFileSync(join(artifacts, "floor-web.png"), Buffer.from(shot, "base64"));
  // The floor's own pictures go to the page as lossless WebP, decoded by the browser, and look as natively.
  const packedAs = await page.evaluate(() => ["yuka-000.png", "NewMainLayer-tana.png", "pan-sprite.png"].map((name) =>
    String.fromCharCode(...FS.readFile("/game/iPhone/" + name).subarray(0, 4))));
  assert.deepEqual(packedAs, ["RIFF", "RIFF", "RIFF"], "the floor's pictures in the page's files are WebP");
  const compared = await page.evaluate(comparePicturesInPage, [shot, native]);
  writeFileSync(join(artifacts, "floor-compare.json"), JSON.stringify(compared));
  assertCloseToNative(compared);
  await context.close();
});

// In the page: takes the WebGL context away (or gives it back) as a phone's browser may, and waits for the
// page to hear of it.
async function loseContextInPage(lose) {
  const gl = Module.canvas.getContext("webgl");
  globalThis.ostrenaLoseContext ??= gl.getExtension("WEBGL_lose_context");
  const heard = new Promise((resolve) =>
    Module.canvas.addEventListener(lose ? "webglcontextlost" : "webglcontextrestored", resolve, { once: true }));
  if (lose) globalThis.ostrenaLoseContext.loseContext();
  else globalThis.ostrenaLoseContext.restoreContext();
  await heard;
  return gl.isContextLost();
}

test("a lost WebGL context comes back in place: the same picture, the game played on, the save kept", async () => {
  const nativeFloor = nativeFloorShot(join(artifacts, "lost-floor-native.png"), join(artifacts, "lost-floor.script"));
  const context = await phoneContext(browser);
  const page = await openGame(context, server.url, { seed: 1, hold: 0, clock: "virtual", lang: "ja" });
  await play(page, TO_FIRST_BAKE);
  await page.evaluate(() => { globalThis.ostrenaSamePage = true; });
  const saved = await storeJson(page);
  const floorBefore = await page.evaluate(sceneShotInPage);

  // Lost and given back on the floor: every picture and text uploaded again, nothing else changed.
  assert.equal(await page.evaluate(loseContextInPage, true), true);
  assert.equal(await page.evaluate(loseContextInPage, false), false);
  await advance(page, 0);
  const floor = await page.evaluate(sceneShotInPage);
  writeFileSync(join(artifacts, "lost-floor-web.png"), Buffer.from(floor, "base64"));
  assert.deepEqual(await page.evaluate(comparePicturesInPage, [floor, floorBefore]), { size: [640, 1136], mean: 0,
                                                                                      farShare: 0 });
  assertCloseToNative(await page.evaluate(comparePicturesInPage, [floor, nativeFloor]));
  assert.deepEqual(await storeJson(page), saved, "the save is as it was");

  // Lost while the player opens the other menu, whose pictures and texts are made meanwhile: the game plays
  // on without drawing, and shows the menu whole once the context is back.
  assert.equal(await page.evaluate(loseContextInPage, true), true);
  await tapNode(page, "InfomationLayer", [123, 3]);
  await advance(page, 60);
  assert.equal(await page.evaluate(loseContextInPage, false), false);
  await advance(page, 0);
  const menu = await page.evaluate(sceneShotInPage);
  writeFileSync(join(artifacts, "lost-menu-web.png"), Buffer.from(menu, "base64"));
  // The same menu in a page that kept its context, pixel for pixel (the menu's large texts are further from
  // the desktop's rasteriser than the floor tolerance allows).
  const kept = await openGame(await phoneContext(browser), server.url, { seed: 1, hold: 0, clock: "virtual", lang: "ja" });
  await play(kept, TO_FIRST_BAKE);
  await tapNode(kept, "InfomationLayer", [123, 3]);
  await advance(kept, 60);
  const keptMenu = await kept.evaluate(sceneShotInPage);
  assert.deepEqual(await page.evaluate(comparePicturesInPage, [menu, keptMenu]), { size: [640, 1136], mean: 0, farShare: 0 });
  await kept.context().close();

  assert.equal(await page.evaluate(() => globalThis.ostrenaSamePage), true, "the page did not reload");
  assert.equal(await page.locator("#start").isVisible(), false, "no start screen");
  assert.ok(page.logLines.some((line) => /textures: \d+ of \d+ pictures uploaded again/.test(line)), page.logLines.join("\n"));
  await context.close();
});
