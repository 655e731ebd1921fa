// The page's pictures and the packages it starts with: every picture packed for the page, as lossless WebP
// or a recompressed PNG, decoded by the browser the way the game decodes it and read back from a WebGL
// texture, holds the native picture's pixels; and the page starts on the first package with the words of
// the language it plays and, for a save that shows them, the furnishings, never missing a file.
//   OSTRENA_WEB_PAGE=build/web OSTRENA_PNG_PIXELS=build/test/tests/web/png_pixels \
//     OSTRENA_ASSETS=build/test/iPhone node --test tests/web/pictures_test.mjs
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { createHash } from "node:crypto";
import { readFileSync, readdirSync } from "node:fs";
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

// The native picture's size and the SHA-256 of its pixels, as the desktop's reader decodes them.
function nativePixels(file) {
  const out = execFileSync(pngPixels, [file], { maxBuffer: 1 << 27 });
  const newline = out.indexOf(10);
  const [width, height] = out.subarray(0, newline).toString().split(" ").map(Number);
  return [width, height, createHash("sha256").update(out.subarray(newline + 1)).digest("hex")];
}

// In the page: each file decoded with the game's own decoding and upload, then read back from the texture.
async function decodedInPage(names) {
  const canvas = document.createElement("canvas");
  const gl = canvas.getContext("webgl");
  const answers = {};
  for (const name of names) {
    const bytes = FS.readFile("/game/iPhone/" + name);
    const webp = String.fromCharCode(...bytes.subarray(0, 4)) === "RIFF";
    let source;
    try {
      source = await Module.ostrenaPictureSource(bytes, webp ? "image/webp" : "image/png");
    } catch (error) {
      answers[name] = { kind: webp ? "webp" : "png", error: String(error) };
      continue;
    }
    const width = source.width, height = source.height;
    const texture = gl.createTexture();
    gl.bindTexture(gl.TEXTURE_2D, texture);
    Module.ostrenaUploadPicture(gl, source);
    const framebuffer = gl.createFramebuffer();
    gl.bindFramebuffer(gl.FRAMEBUFFER, framebuffer);
    gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, texture, 0);
    const pixels = new Uint8Array(width * height * 4);
    gl.readPixels(0, 0, width, height, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
    gl.bindFramebuffer(gl.FRAMEBUFFER, null);
    gl.deleteFramebuffer(framebuffer);
    gl.deleteTexture(texture);
    // The texture's first row is the file's top row, and so is the first row read back.
    const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", pixels));
    answers[name] = { kind: webp ? "webp" : "png", pixels: [width, height, [...digest].map((b) => b.toString(16).padStart(2, "0")).join("")] };
  }
  return answers;
}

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

test("every picture the page packs, decoded by the browser, holds the native picture's pixels", async () => {
  const names = [];
  let packedBytes = 0;
  let nativeBytes = 0;
  for (const pkg of packages())
    for (const [name, , size] of pkg.files) {
      if (!name.endsWith(".png")) continue;
      names.push(name);
      packedBytes += size;
      nativeBytes += readFileSync(join(assets, name)).length;
    }
  const nativePictures = readdirSync(assets).filter((f) => f.endsWith(".png") && !/^(page-|ostrena-icon)/.test(f));
  assert.deepEqual([...names].sort(), nativePictures.sort(), "the page packs every picture of the game");

  const context = await phoneContext(browser);
  try {
    const page = await openGame(context, server.url, { lang: "en" });
    const answers = await page.evaluate(decodedInPage, names);
    const differing = names.filter((name) => {
      const answer = answers[name];
      return answer.error || JSON.stringify(answer.pixels) !== JSON.stringify(nativePixels(join(assets, name)));
    }).map((name) => [name, answers[name].kind, answers[name].error ?? "other pixels"]);
    assert.deepEqual(differing, [], "pictures the browser does not decode to the native pixels");
    const webp = names.filter((name) => answers[name].kind === "webp");
    assert.ok(webp.length > names.length / 2, `most pictures go as lossless WebP (${webp.length} of ${names.length})`);
  } finally {
    await context.close();
  }
  assert.ok(packedBytes < nativeBytes * 0.8, `the page's pictures take ${packedBytes} bytes, the native ${nativeBytes}`);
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
