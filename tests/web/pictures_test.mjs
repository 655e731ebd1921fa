// The page's pictures and the packages it starts with: every picture packed for the page, recompressed,
// decodes with the desktop's reader to the native picture's pixels; and the page starts on the first
// package with the words of the language it plays and, for a save that shows them, the furnishings, never
// missing a file.
//   OSTRENA_WEB_PAGE=build/web OSTRENA_PNG_PIXELS=build/test/tests/web/png_pixels \
//     OSTRENA_ASSETS=build/test/iPhone node --test tests/web/pictures_test.mjs
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { runInNewContext } from "node:vm";
import { after, before, test } from "node:test";

import { launchBrowser, openGame, phoneContext, servePage } from "./page.mjs";

const pageDir = resolve(process.env.OSTRENA_WEB_PAGE ?? "build/web");
const assets = resolve(process.env.OSTRENA_ASSETS ?? "build/test/iPhone");
const pngPixels = process.env.OSTRENA_PNG_PIXELS ?? "build/test/tests/web/png_pixels";

function packages() {
  const scope = {};
  runInNewContext(readFileSync(join(pageDir, "packages.js"), "utf8"), { globalThis: scope });
  return scope.ostrenaPackages;
}

test("every picture the page packs decodes to the native picture's pixels", () => {
  const dir = mkdtempSync(join(tmpdir(), "ostrena-pictures-"));
  try {
    const pairs = [];
    let packedBytes = 0;
    let nativeBytes = 0;
    for (const pkg of packages()) {
      const blob = readFileSync(join(pageDir, pkg.url));
      for (const [name, offset, size] of pkg.files) {
        if (!name.endsWith(".png")) continue;
        const copy = join(dir, pairs.length + ".png");
        writeFileSync(copy, blob.subarray(offset, offset + size));
        pairs.push([name, join(assets, name), copy]);
        packedBytes += size;
        nativeBytes += readFileSync(join(assets, name)).length;
      }
    }
    const nativePictures = readdirSync(assets).filter((f) => f.endsWith(".png") && !/^(page-|ostrena-icon)/.test(f));
    assert.deepEqual(pairs.map(([name]) => name).sort(), nativePictures.sort(), "the page packs every picture of the game");
    const answers = execFileSync(pngPixels, { input: pairs.map(([, a, b]) => a + "\t" + b).join("\n") + "\n" })
      .toString().trim().split("\n");
    const differing = pairs.map(([name], i) => [name, answers[i]]).filter(([, answer]) => answer !== "same");
    assert.deepEqual(differing, [], "pictures that do not decode to the native pixels");
    assert.ok(packedBytes < nativeBytes * 0.9, `the page's pictures take ${packedBytes} bytes, the native ${nativeBytes}`);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

let server;
let browser;

before(async () => {
  server = await servePage(pageDir);
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  server?.close();
});

// The packages the page started with, from its log, and the files the log found missing.
async function startOf(context, options, saved = {}) {
  await context.addInitScript((items) => {
    for (const [key, value] of Object.entries(items)) localStorage.setItem(key, value);
  }, saved);
  const page = await openGame(context, server.url, options);
  const started = page.logLines.find((line) => line.includes("started with the"));
  const missing = page.logLines.filter((line) => line.includes("not found"));
  const onDisk = await page.evaluate(() => ["yuka-003.png", "tutorial1-2-ja.png", "tutorial1-2-en.png"]
    .filter((name) => { try { FS.stat("/game/iPhone/" + name); return true; } catch (e) { return false; } }));
  await page.close();
  return { started, missing, onDisk };
}

const CASES = [
  { name: "a new player in Japanese", options: { lang: "ja" }, saved: {}, starts: "first, first-ja" },
  { name: "a new player in English", options: { lang: "en" }, saved: {}, starts: "first, first-en" },
  { name: "the save's language over the address's", options: { lang: "ja" }, saved: { "ostrena:language": "string:en" },
    starts: "first, first-en" },
  { name: "a save with a bought floor", options: { lang: "en" }, saved: { "ostrena:yukaFlagNum": "int:23" },
    starts: "first, first-en, furnishings" },
  { name: "a save with the starting floor and wall", options: { lang: "en" },
    saved: { "ostrena:yukaFlagNum": "int:20", "ostrena:kabeFlagNum": "int:25" }, starts: "first, first-en" },
];

for (const { name, options, saved, starts } of CASES) {
  test(`the page's start: ${name}`, async () => {
    const context = await phoneContext(browser);
    try {
      const { started, missing, onDisk } = await startOf(context, options, saved);
      assert.match(started ?? "", new RegExp(`started with the ${starts} packages`), started);
      assert.deepEqual(missing, [], "files the game did not find");
      // Once every package has arrived, each language's words and every furnishing are there.
      assert.deepEqual(onDisk, ["yuka-003.png", "tutorial1-2-ja.png", "tutorial1-2-en.png"]);
    } finally {
      await context.close();
    }
  });
}
