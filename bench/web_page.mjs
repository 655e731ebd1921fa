// The browser build in headless Chromium (WebGL on SwiftShader, the CPU's): the page's size, the time from
// opening the page to its first frame, and the cost of one frame of the floor with bread baking, beside
// the native headless figures for the same.
//   OSTRENA_WEB_PAGE=build/web OSTRENA_BIN=build/release/ostrena node bench/web_page.mjs
import { execFileSync } from "node:child_process";
import { mkdtempSync, readdirSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";

import { launchBrowser, openGame, phoneContext, play, servePage } from "../tests/web/page.mjs";

const pageDir = resolve(process.env.OSTRENA_WEB_PAGE ?? "build/web");
const nativeBin = resolve(process.env.OSTRENA_BIN ?? "build/release/ostrena");
const RUNS = 5;
const FRAMES = 300;
const TO_FIRST_BAKE = [["wait", 17], ["tap", 320, 284], ["wait", 4], ["tap", 243, 511], ["wait", 2],
                       ["tap", 200, 811], ["wait", 1], ["tap", 453, 341], ["wait", 1]];

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// The page's files as built, without the compressed copies the server may send in their place.
const files = readdirSync(pageDir).filter((name) => !/\.(br|gz)$/.test(name))
  .map((name) => [name, statSync(join(pageDir, name)).size]);
const pageBytes = files.reduce((sum, [, size]) => sum + size, 0);

const server = await servePage(pageDir);
const browser = await launchBrowser();

const firstFrames = [];
for (let i = 0; i < RUNS; ++i) {
  const context = await phoneContext(browser);
  const page = await openGame(context, server.url, { seed: 1 });
  await page.waitForFunction(() => performance.getEntriesByName("ostrena-first-frame").length > 0);
  firstFrames.push(await page.evaluate(() => performance.getEntriesByName("ostrena-first-frame")[0].startTime));
  await context.close();
}

const context = await phoneContext(browser);
const page = await openGame(context, server.url, { seed: 1, hold: 0, clock: "virtual", lang: "ja" });
await play(page, TO_FIRST_BAKE);
// One fixed frame and its drawing, waited for to the last pixel (reading one back makes WebGL finish).
const frameMs = await page.evaluate((frames) => {
  const gl = Module.canvas.getContext("webgl");
  const pixel = new Uint8Array(4);
  const times = [];
  for (let i = 0; i < frames; ++i) {
    const start = performance.now();
    Module._ostrena_advance(1);
    gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
    times.push(performance.now() - start);
  }
  times.sort((a, b) => a - b);
  return times[Math.floor(times.length / 2)];
}, FRAMES);
await context.close();
await browser.close();
server.close();

// Natively: a whole headless process that launches the game and draws one frame.
const dir = mkdtempSync(join(tmpdir(), "ostrena-bench-"));
const script = join(dir, "first.script");
writeFileSync(script, `frames 1\nscreenshot ${join(dir, "first.png")}\n`);
const nativeStarts = [];
for (let i = 0; i < RUNS; ++i) {
  const start = performance.now();
  execFileSync(nativeBin, ["--headless", "--script", script], { stdio: "ignore" });
  nativeStarts.push(performance.now() - start);
}

const rows = [
  ["page size (" + files.map(([n, s]) => `${n} ${Math.round(s / 1024)} KB`).join(", ") + ")",
   `${(pageBytes / 1048576).toFixed(1)} MB`, "-"],
  ["opening to first frame (median of " + RUNS + ")", `${Math.round(median(firstFrames))} ms`,
   `${Math.round(median(nativeStarts))} ms (headless process, launch to first frame)`],
  ["one frame of the floor, bread baking (median of " + FRAMES + ")", `${frameMs.toFixed(2)} ms`,
   "see ostrena_bench_floor (software renderer)"],
];
console.log("| Browser page (headless Chromium, SwiftShader WebGL, 640 x 1136) | Browser | Native |");
console.log("|---|---|---|");
for (const row of rows) console.log(`| ${row.join(" | ")} |`);
