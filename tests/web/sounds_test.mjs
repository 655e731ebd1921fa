// The page's sounds in Chromium: the page packs every sound of the game, its effects as FLAC under their
// WAV names where that is smaller and its music at a lower bit rate, and each decodes in the browser as the
// native file does (the FLACs to the same samples); playing the tutorial to the first bake, the game logs no
// sound as damaged or undecodable.
//   OSTRENA_WEB_PAGE=build/web OSTRENA_ASSETS=build/test/iPhone node --test tests/web/sounds_test.mjs
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { runInNewContext } from "node:vm";
import { after, before, test } from "node:test";

import { TO_FIRST_BAKE, launchBrowser, openGame, phoneContext, play, servePage } from "./page.mjs";
import { compareSoundsInPage, isSound, nativeSounds, soundFaults } from "./sounds.mjs";

const pageDir = resolve(process.env.OSTRENA_WEB_PAGE ?? "build/web");
const assets = resolve(process.env.OSTRENA_ASSETS ?? "build/test/iPhone");

function packedSounds() {
  const scope = {};
  runInNewContext(readFileSync(join(pageDir, "packages.js"), "utf8"), { globalThis: scope });
  return Array.from(scope.ostrenaPackages).flatMap((pkg) => pkg.files.filter(([name]) => isSound(name)))
    .map(([name, , size]) => ({ name, size }));
}

let server;
let browser;
let context;
let page;

before(async () => {
  server = await servePage(pageDir);
  browser = await launchBrowser();
  context = await phoneContext(browser);
  page = await openGame(context, server.url, { seed: 1, hold: 0 });
  await play(page, TO_FIRST_BAKE);
});

after(async () => {
  await context?.close();
  await browser?.close();
  server?.close();
});

test("every sound the page packs decodes in the browser as the native file does", async () => {
  const natives = nativeSounds(assets);
  const packed = packedSounds();
  assert.deepEqual(packed.map((s) => s.name).sort(), natives.map((s) => s.name), "the page packs every sound");
  const results = await page.evaluate(compareSoundsInPage, natives);
  assert.deepEqual(soundFaults(results), [], JSON.stringify(results, null, 1));
  const flacs = results.filter((r) => r.packedAs === "flac").map((r) => r.name);
  assert.deepEqual(flacs, natives.map((s) => s.name).filter((name) => name.endsWith(".wav")),
                   "every effect the game has as WAV is packed as FLAC");
  const nativeBytes = natives.reduce((sum, s) => sum + Buffer.from(s.base64, "base64").length, 0);
  const packedBytes = packed.reduce((sum, s) => sum + s.size, 0);
  assert.ok(packedBytes < nativeBytes * 0.8, `the page's sounds take ${packedBytes} bytes, the native ${nativeBytes}`);
});

test("playing the tutorial, the page decodes its sounds and logs none as damaged or undecodable", async () => {
  const decoded = await page.evaluate(() => [...Module.ostrenaAudio.buffers.values()].filter(Boolean).length);
  assert.ok(decoded >= 3, `the game decoded ${decoded} sounds on the way to the first bake`);
  const music = await page.evaluate(() => Module.ostrenaAudio.music !== null);
  assert.equal(music, true, "the floor's music plays");
  assert.deepEqual(page.logLines.filter((line) => /damaged|cannot be decoded|undecodable/.test(line)), []);
});
