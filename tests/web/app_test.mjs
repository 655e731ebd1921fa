// The page as a phone app, in Chromium: what the page's server sends, installing (Lighthouse 11's PWA
// category), starting with the network cut, a new build taking the old one's place whole, the save kept
// (persistent storage asked for), and one game per save across tabs.
//   OSTRENA_WEB_PAGE=build/web node --test tests/web/app_test.mjs
import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import { cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { get } from "node:http";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { after, before, test } from "node:test";
import { brotliDecompressSync, gunzipSync } from "node:zlib";

import lighthouse from "lighthouse";

import { advance, launchBrowser, openGame, phoneContext, play, servePage, startOwnChromium, storeJson, tap,
         TO_FIRST_BAKE, waitForGame } from "./page.mjs";

const pageDir = resolve(process.env.OSTRENA_WEB_PAGE ?? "build/web");
// The build's file names made from their contents: the wasm and the asset packages.
const built = readdirSync(pageDir);
const wasmFile = built.find((name) => /^ostrena\.[0-9a-f]{16}\.wasm$/.test(name));
const packFile = (name) => built.find((file) => new RegExp(`^ostrena-${name}\\.[0-9a-f]{16}\\.pack$`).test(file));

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

// Resolves once the page's service worker controls it and holds its build's cache.
async function offlineReady(page) {
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller)
      await new Promise((resolve) => navigator.serviceWorker.addEventListener("controllerchange", resolve));
  });
}

const cacheNames = (page) => page.evaluate(() => caches.keys());

// Polls an async check in the page until it holds (waitForFunction would take its promise for a yes).
async function until(page, what, check, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  while (!(await page.evaluate(check))) {
    if (Date.now() > end) throw new Error(`${what} did not happen in ${seconds} s`);
    await page.waitForTimeout(200);
  }
}

test("the server sends every file of the page with its type and a cache rule", async () => {
  const expected = {
    "": "text/html", "index.html": "text/html", "page.js": "text/javascript", "sw.js": "text/javascript",
    "ostrena.js": "text/javascript", "packages.js": "text/javascript", [wasmFile]: "application/wasm",
    [packFile("first")]: "application/octet-stream", [packFile("sounds")]: "application/octet-stream",
    "manifest.webmanifest": "application/manifest+json", "icon-192.png": "image/png", "favicon.png": "image/png",
  };
  for (const [file, type] of Object.entries(expected)) {
    const response = await fetch(server.url + file);
    assert.equal(response.status, 200, file);
    assert.ok(response.headers.get("content-type").startsWith(type), `${file}: ${response.headers.get("content-type")}`);
    // The worker and the page are asked for again each time, so a new build is found; a file named after its
    // contents is kept for good.
    const rule = response.headers.get("cache-control") ?? "";
    const expectedRule = /\.[0-9a-f]{16}\./.test(file) ? /^public, max-age=31536000, immutable$/
                       : file.endsWith(".png") ? /max-age=\d+/ : /^no-cache$/;
    assert.match(rule, expectedRule, file);
  }
  const worker = readFileSync(join(pageDir, "sw.js"), "utf8");
  for (const file of ["ostrena.js", wasmFile, packFile("first"), "index.html", "manifest.webmanifest", "packages.js"])
    assert.match(worker, new RegExp(`url: "${file}", sha256: "[0-9a-f]{64}" }`), `the service worker keeps ${file}`);
  for (const name of ["lists", "shop", "map", "sounds"])
    assert.match(worker, new RegExp(`url: "${packFile(name)}", sha256: "[0-9a-f]{64}", later: true }`),
                 `the service worker keeps the ${name} package once fetched`);
  assert.match(worker, /const VERSION = "[0-9a-f]{16}"/);
});

test("the manifest, icons and page pass Lighthouse 11's installable-app audits", async () => {
  const manifest = JSON.parse(readFileSync(join(pageDir, "manifest.webmanifest"), "utf8"));
  assert.equal(manifest.orientation, "portrait");
  assert.ok(manifest.icons.some((icon) => icon.purpose === "maskable"), "a maskable icon");
  for (const icon of manifest.icons) {
    const png = readFileSync(join(pageDir, icon.src));
    const [width, height] = [png.readUInt32BE(16), png.readUInt32BE(20)];
    assert.equal(`${width}x${height}`, icon.sizes, icon.src);
  }
  // Lighthouse on a Chromium of its own; a first visit installs the worker it looks for.
  const profile = mkdtempSync(join(tmpdir(), "ostrena-lighthouse-"));
  const own = await startOwnChromium(profile);
  try {
    const page = await openGame(own.browser.contexts()[0], server.url, {}, { start: false });
    await offlineReady(page);
    const port = Number(new URL(own.address).port);
    const result = await lighthouse(server.url, { port, output: "json", logLevel: "error", onlyCategories: ["pwa"],
                                                  formFactor: "mobile", screenEmulation: { mobile: true } });
    const pwa = result.lhr.categories.pwa;
    const failing = pwa.auditRefs.map((ref) => result.lhr.audits[ref.id])
      .filter((audit) => audit.score !== null && audit.score < 1).map((audit) => `${audit.id}: ${audit.title}`);
    assert.equal(pwa.score, 1, `Lighthouse's PWA score; failing: ${failing.join("; ")}`);
  } finally {
    await own.kill();
    rmSync(profile, { recursive: true, force: true });
  }
});

test("after a first visit the game starts with the network cut, and asks the browser to keep the save", async () => {
  const context = await phoneContext(browser);
  const page = await openGame(context, server.url, { seed: 1, hold: 0 });
  await offlineReady(page);
  const asked = () => page.logLines.some((line) => /persistent storage|keeps the save/.test(line));
  for (let tries = 0; tries < 50 && !asked(); ++tries) await page.waitForTimeout(200);
  assert.ok(asked(), `the answer to persist() is logged\n${page.logLines.join("\n")}`);
  await context.setOffline(true);
  await page.reload();
  await waitForGame(page);
  await advance(page, 60);
  assert.equal((await storeJson(page)).money?.value, 200, "the game runs on its first values");
  await context.close();
});

test("a new build takes the old one's place whole, and a build cut halfway leaves the old one", async () => {
  const dir = mkdtempSync(join(tmpdir(), "ostrena-builds-"));
  cpSync(pageDir, dir, { recursive: true });
  const own = await servePage(dir);
  const worker = readFileSync(join(dir, "sw.js"), "utf8");
  const version = worker.match(/const VERSION = "([0-9a-f]+)"/)[1];
  const context = await phoneContext(browser);
  try {
    const page = await openGame(context, own.url, { seed: 1, hold: 0 });
    await offlineReady(page);
    assert.deepEqual(await cacheNames(page), [`ostrena-${version}`]);

    // A second build with a file that cannot be had: its worker never takes over, the first plays on.
    const html = readFileSync(join(dir, "index.html"), "utf8");
    // (A file named after its contents that the browser holds already is as good as the server's.)
    const data = readFileSync(join(dir, "packages.js"));
    rmSync(join(dir, "packages.js"));
    writeFileSync(join(dir, "sw.js"), worker.replace(version, "cut0000000000000"));
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()).catch(() => {}));
    await page.waitForTimeout(1000);
    assert.deepEqual(await cacheNames(page), [`ostrena-${version}`], "nothing of the cut build is kept");
    await advance(page, 30);

    // The third build is whole: once its worker has it all, it alone is kept and the page is that build.
    writeFileSync(join(dir, "packages.js"), data);
    const html2 = html.replace("<title>Ostrena</title>", "<title>Ostrena 2</title>");
    writeFileSync(join(dir, "index.html"), html2);
    const sha = (text) => createHash("sha256").update(text).digest("hex");
    writeFileSync(join(dir, "sw.js"), worker.replace(version, "next000000000000").replaceAll(sha(html), sha(html2)));
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    await until(page, "the new build's taking over", async () =>
      JSON.stringify(await caches.keys()) === '["ostrena-next000000000000"]' &&
      (await navigator.serviceWorker.getRegistration()).active?.state === "activated");
    const kept = await page.evaluate(async () => {
      const cache = await caches.open("ostrena-next000000000000");
      return { files: (await cache.keys()).length, page: await (await cache.match("./"))?.text() };
    });
    // Its own files and first package, with the later packages the last build had fetched carried over.
    const core = [...worker.matchAll(/url: "[^"]+", sha256: "[0-9a-f]{64}" }/g)].length;
    assert.ok(kept.files >= core, `the new build is kept whole (${kept.files} of its ${core} files)`);
    assert.match(kept.page ?? "", /<title>Ostrena 2<\/title>/, "the new cache holds the new build's page");
    await page.reload();
    await waitForGame(page);
    await page.waitForFunction(() => document.title === "Ostrena 2", null, { timeout: 15000 });
  } finally {
    await context.close();
    own.close();
    rmSync(dir, { recursive: true, force: true });
  }
});

test("a second tab on the same save says the game is open elsewhere and writes nothing", async () => {
  const context = await phoneContext(browser);
  const first = await openGame(context, server.url, { seed: 1, hold: 0 });
  await advance(first, 120);
  const storage = () => first.evaluate(() => JSON.stringify(Object.entries(localStorage).sort()));
  const before = await storage();

  const second = await context.newPage();
  second.logLines = [];
  second.on("console", (message) => second.logLines.push(message.text()));
  await second.goto(server.url + "?seed=2&lang=en");
  await second.locator("#elsewhere").waitFor({ state: "visible" });
  assert.equal(await second.locator("#elsewhere").innerText(), "Ostrena is open in another tab");
  await second.waitForTimeout(500);
  assert.equal(await storage(), before, "the second tab wrote nothing");

  // The first plays on and keeps writing.
  await advance(first, 60);
  assert.equal((await storeJson(first)).money?.value, 200);

  // Once the first is closed, the second takes over on reload.
  await first.close();
  await until(second, "the first tab's letting go of the save",
              async () => (await navigator.locks.query()).held.length === 0);
  await second.reload();
  await waitForGame(second);
  assert.equal(await second.locator("#elsewhere").isVisible(), false);
  await context.close();
});

// The raw answer to a GET with an Accept-Encoding, undecoded.
const rawGet = (url, encoding) => new Promise((done, fail) => {
  get(url, { headers: encoding ? { "accept-encoding": encoding } : {} }, (response) => {
    const chunks = [];
    response.on("data", (chunk) => chunks.push(chunk));
    response.on("end", () => done({ headers: response.headers, body: Buffer.concat(chunks) }));
  }).on("error", fail);
});

test("the server sends the wasm, loader and packages brotli- or gzip-compressed to a browser that takes it", async () => {
  const decoders = { br: brotliDecompressSync, gzip: gunzipSync };
  for (const file of [wasmFile, "ostrena.js", packFile("first"), "index.html"]) {
    const original = readFileSync(join(pageDir, file));
    const cases = [["br, gzip, deflate", "br"], ["gzip, deflate", "gzip"], ["gzip;q=0, br", "br"], ["br;q=0", undefined],
                   [undefined, undefined]];
    for (const [accepted, expected] of cases) {
      const { headers, body } = await rawGet(server.url + file, accepted);
      assert.equal(headers["content-encoding"], expected, `${file} for "${accepted}"`);
      assert.equal(headers.vary, "Accept-Encoding", file);
      assert.equal(Number(headers["content-length"]), body.length, `${file} for "${accepted}": its length`);
      assert.ok((expected ? decoders[expected](body) : body).equals(original), `${file} for "${accepted}": its bytes`);
    }
  }
  assert.ok((await rawGet(server.url + wasmFile, "br")).body.length < readFileSync(join(pageDir, wasmFile)).length / 2,
            "the wasm is sent at less than half its size");
});

// The node a path of child tags leads to under the first node of a class in the page's scene tree.
const nodeOf = async (page, className, tags = []) => {
  const find = (node) => node.class === className ? node : (node.children ?? []).map(find).find(Boolean);
  let node = find(JSON.parse(await page.evaluate(() => Module.UTF8ToString(Module._ostrena_tree_json()))));
  for (const tag of tags) node = node?.children?.find((child) => child.tag === tag);
  return node;
};
const missingPictures = (tree) => (tree.missing ? [tree.class] : []).concat(...(tree.children ?? []).map(missingPictures));

test("the game starts on its first package; what shows pictures still on their way waits for them", async () => {
  const context = await browser.newContext({ viewport: { width: 320, height: 568 }, deviceScaleFactor: 2,
                                             hasTouch: true, isMobile: true, serviceWorkers: "block" });
  context.touchScreen = true;
  const requested = [];
  context.on("request", (request) => requested.push(new URL(request.url()).pathname.slice(1)));
  // The floor's, the lists' and the shop's packages are held back until let go.
  const releases = {};
  for (const name of ["floor", "lists", "shop"]) {
    const held = new Promise((resolve) => { releases[name] = resolve; });
    await context.route((url) => url.pathname.endsWith(packFile(name)), async (route) => {
      await held;
      await route.continue();
    });
  }
  // The map's package fails twice, as on a connection that drops: it is asked for again and arrives.
  let mapFailures = 0;
  await context.route((url) => url.pathname.endsWith(packFile("map")), (route) =>
    ++mapFailures <= 2 ? route.abort("connectionreset") : route.continue());
  const arrived = (name) => page.waitForFunction((n) => ostrenaPackages.find((p) => p.name === n).arrived, name,
                                                 { timeout: 30000 });
  const html = readFileSync(join(pageDir, "index.html"), "utf8");
  assert.match(html, /role="progressbar"/, "a progress bar while the first package loads");
  assert.doesNotMatch(html, /Loading/, "not the word");

  const page = await openGame(context, server.url, { seed: 1, hold: 0 }, { start: false });
  assert.ok(requested.includes(packFile("first")), "the first package is fetched");
  assert.ok(!requested.includes(packFile("sounds")), "no sound is fetched before the first touch");
  await waitForGame(page, { whole: false });
  // The first frame comes without the floor's large pictures; the door stays shut, the screen black,
  // until they are there, and then opens onto a floor with every picture.
  assert.ok(await page.evaluate(() => performance.getEntriesByName("ostrena-first-frame").length === 1), "the first frame");
  await advance(page, 17 * 60);
  assert.ok(await nodeOf(page, "NewMainLayer", [1717]), "the opening's black cover stays while the floor's pictures come");
  releases.floor();
  await arrived("floor");
  await advance(page, 60);
  assert.equal(await nodeOf(page, "NewMainLayer", [1717]), undefined, "the door opens once they are there");
  assert.deepEqual(missingPictures(JSON.parse(await page.evaluate(() => Module.UTF8ToString(Module._ostrena_tree_json())))),
                   [], "onto a floor with every picture");
  // The tutorial's tray: the chooser waits for the lists' pictures.
  const [toTray, rest] = [TO_FIRST_BAKE.slice(0, 5), TO_FIRST_BAKE.slice(5)];
  assert.deepEqual(toTray.at(-2), ["tap", 243, 511], "the tutorial's tray tap");
  await play(page, toTray);
  await advance(page, 60);
  assert.equal(await nodeOf(page, "PerformanceLayer"), undefined, "no recipe chooser without the lists' pictures");
  releases.lists();
  await arrived("lists");
  await advance(page, 30);
  assert.ok(await nodeOf(page, "PerformanceLayer"), "the chooser opens once they are there");
  await play(page, rest);
  assert.equal((await storeJson(page)).makePanName1?.value, "recipi1", "the first bake");

  // The shop's pictures are held back: its button pulses and the floor stays until they are there.
  const shopButton = await nodeOf(page, "InfomationLayer", [123, 2]);
  const [x, y, w, h] = shopButton.box;
  await tap(page, x + w / 2, y + h / 2);
  const opacities = [];
  for (let i = 0; i < 8; ++i) {
    await advance(page, 10);
    opacities.push((await nodeOf(page, "InfomationLayer", [123, 2])).opacity);
  }
  assert.ok(Math.min(...opacities) < 200, `the shop button pulses while it waits: ${opacities}`);
  assert.equal(await nodeOf(page, "ShopLayerBase"), undefined, "the shop does not open without its pictures");
  assert.ok(await nodeOf(page, "NewMainLayer"), "the floor stays");

  releases.shop();
  await arrived("shop");
  await advance(page, 90);
  const tree = JSON.parse(await page.evaluate(() => Module.UTF8ToString(Module._ostrena_tree_json())));
  assert.ok(await nodeOf(page, "ShopLayerBase"), "the shop opens once its pictures are there");
  assert.deepEqual(missingPictures(tree), [], "with every picture");
  assert.equal((await nodeOf(page, "InfomationLayer", [123, 2])).opacity, 255, "its button is itself again");
  await page.waitForFunction(() => ostrenaPackages.every((p) => p.arrived), null, { timeout: 30000 });
  const problems = page.logLines.filter((line) => /warning|error/.test(line));
  assert.equal(problems.length, 1, `one line for the map's drops, nothing missing on the way:\n${page.logLines.join("\n")}`);
  assert.match(problems[0], /the map package did not arrive .*trying again until it does/);
  await context.close();
});
