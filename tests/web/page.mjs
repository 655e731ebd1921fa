// Shared by the browser test and the page benchmark: serving build/web, starting the system's Chromium
// with a phone-sized touch screen, and driving the game's page frame by frame.
import { execFileSync, spawn } from "node:child_process";
import { existsSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { fileURLToPath } from "node:url";

import { chromium } from "playwright-core";

export const FRAME = { width: 640, height: 1136 };

const SERVER = fileURLToPath(new URL("../../tools/web/serve.py", import.meta.url));

// Serves a page's directory with the page's own server (tools/web/serve.py) on 127.0.0.1 at a free port;
// resolves to { url, close }.
export function servePage(dir) {
  if (!existsSync(join(dir, "index.html")) || !existsSync(join(dir, "ostrena.js")))
    throw new Error(`no page in ${dir}: build it with scripts/web --build-only`);
  const child = spawn("/usr/bin/python3", [SERVER, dir, "--port", "0", "--quiet"],
                      { stdio: ["ignore", "pipe", "inherit"] });
  return new Promise((resolve, reject) => {
    let text = "";
    child.stdout.on("data", (chunk) => {
      text += chunk;
      const found = text.match(/serving on (http:\S+)/);
      if (found) resolve({ url: found[1], close: () => child.kill() });
    });
    child.on("exit", (code) => reject(new Error(`the page's server exited (${code}): ${text}`)));
  });
}

// The Chromium on PATH (or in CHROMIUM); an error, never a skip, when there is none.
export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("which", [name], { encoding: "utf8" }).trim();
    } catch {
      // try the next name
    }
  }
  throw new Error("no Chromium on PATH (scripts/deps installs Debian's chromium); set CHROMIUM to use another");
}

// WebGL on the CPU, as on a machine without a GPU; the machine's network is closed, so Chromium's own
// background connections stay off.
const CHROMIUM_FLAGS = ["--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-quic",
                        "--no-first-run", "--disable-background-networking", "--disable-component-update",
                        "--disable-sync"];

export async function launchBrowser() {
  return chromium.launch({ executablePath: findChromium(), args: CHROMIUM_FLAGS });
}

// A Chromium of our own on a profile directory, so the test can kill it as a phone kills a browser:
// resolves to { browser, kill } where kill() ends the whole browser at once, with no chance to save.
export async function startOwnChromium(profileDir) {
  // Chromium refuses to start as root with its sandbox on; the project's users are not root.
  const sandbox = process.getuid?.() === 0 ? ["--no-sandbox"] : [];
  const child = spawn(findChromium(), ["--headless", "--remote-debugging-port=0", `--user-data-dir=${profileDir}`,
                                       ...sandbox, ...CHROMIUM_FLAGS, "about:blank"],
                      { detached: true, stdio: ["ignore", "ignore", "pipe"] });
  const address = await new Promise((resolve, reject) => {
    let text = "";
    child.stderr.on("data", (chunk) => {
      text += chunk;
      const found = text.match(/DevTools listening on (ws:\S+)/);
      if (found) resolve(found[1]);
    });
    child.on("exit", (code) => reject(new Error(`chromium exited (${code}) before it listened: ${text}`)));
  });
  const browser = await chromium.connectOverCDP(address);
  let killed = null;
  const kill = () => {
    killed ??= new Promise((resolve) => {
      if (child.exitCode !== null || child.signalCode !== null) return resolve();
      child.on("exit", resolve);
      process.kill(-child.pid, "SIGKILL");
    });
    return killed;
  };
  return { browser, kill, address };
}

// A phone's screen: by default 320 x 568 CSS pixels at two device pixels each, so the canvas is the frame's
// own size.
export async function phoneContext(browser, { width = 320, height = 568, scale = 2 } = {}) {
  const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: scale, hasTouch: true,
                                             isMobile: true });
  context.touchScreen = true;
  return context;
}

// The game's page, opened with options and waited for until the game has launched.
export async function openGame(context, url, options = {}, { start = true } = {}) {
  const page = await context.newPage();
  page.logLines = [];
  page.on("console", (message) => page.logLines.push(message.text()));
  page.on("pageerror", (error) => page.logLines.push(`page error: ${error.message}`));
  const query = new URLSearchParams(options).toString();
  await page.goto(url + (query ? `?${query}` : ""));
  await waitForGame(page, { start });
  return page;
}

// Waits until the game has launched behind its start screen, then touches the start screen (with the
// mouse where the page has no touch screen), as a player does before the opening plays; then, unless told
// not to, until every asset package has arrived, as it has for a player once the opening is over (the test
// plays the opening's seventeen seconds in a moment).
export async function waitForGame(page, { start = true, whole = start } = {}) {
  await page.waitForFunction(
    () => typeof Module !== "undefined" && Module.calledRun && Module._ostrena_tree_json &&
      Module.UTF8ToString(Module._ostrena_tree_json()) !== "null",
    null, { timeout: 60000 });
  if (!start) return;
  const screen = page.locator("#start");
  await screen.waitFor({ state: "visible" });
  const box = await screen.boundingBox();
  const [x, y] = [box.x + box.width / 2, box.y + box.height / 2];
  if (page.context().touchScreen) await page.touchscreen.tap(x, y);
  else await page.mouse.click(x, y);
  await screen.waitFor({ state: "hidden" });
  if (whole) await page.waitForFunction(() => (globalThis.ostrenaPackages ?? []).every((p) => p.arrived), null,
                                        { timeout: 60000 });
}

// Runs n fixed frames at once, as a headless script's "frames n". The browser decodes pictures meanwhile, as
// a player's frames would have waited for them: the pictures asked for before are in first, and once those
// the frames asked for are in too, the last frame is drawn again, as a headless frame draws them.
export async function advance(page, n) {
  await page.evaluate(advanceInPage, n);
}

export async function advanceInPage(frames) {
  const decoded = async () => {
    while (Module._ostrena_pictures_decoding()) await new Promise((resolve) => setTimeout(resolve, 5));
  };
  await decoded();
  Module._ostrena_advance(frames);
  if (!Module._ostrena_pictures_decoding()) return;
  await decoded();
  Module._ostrena_advance(0);
}

export async function storeJson(page) {
  return JSON.parse(await page.evaluate(() => Module.UTF8ToString(Module._ostrena_store_json())));
}

// The tutorial as tests/scenarios/tutorial_first_bake.script plays it, up to a second after the first bake
// starts: the letter and the door play by themselves, OK closes the welcome panel, the hand points at tray
// 2, a tile and yes start the bake.
export const TO_FIRST_BAKE = [["wait", 17], ["tap", 320, 284], ["wait", 4], ["tap", 243, 511], ["wait", 2],
                              ["tap", 200, 811], ["wait", 1], ["tap", 453, 341], ["wait", 1]];

// In the page, for any driver: a point of the frame (design points, origin bottom-left) in the page's CSS
// pixels, through the letterbox.
export function framePointInPage([px, py, frame]) {
  const canvas = Module.canvas;
  const rect = canvas.getBoundingClientRect();
  const scale = Math.min(canvas.width / frame.width, canvas.height / frame.height);
  const left = Math.floor((canvas.width - Math.round(frame.width * scale)) / 2);
  const top = Math.floor((canvas.height - Math.round(frame.height * scale)) / 2);
  const perCss = canvas.width / rect.width;
  return { x: rect.left + (left + px * scale) / perCss, y: rect.top + (top + (frame.height - py) * scale) / perCss };
}

// In the page: the game's own picture of the running scene, as base64 PNG (null when it cannot save one).
export function sceneShotInPage() {
  const path = "/data/scene-shot.png";
  if (!Module.ccall("ostrena_screenshot", "number", ["string"], [path])) return null;
  const bytes = Module.FS.readFile(path);
  let binary = "";
  for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(binary);
}

// In the page: how far two base64 PNGs of the frame lie apart: the mean channel difference and the share of
// pixels with a channel more than 48 apart.
export async function comparePicturesInPage([a, b]) {
  const pixels = async (base64) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const image = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
    const canvas = document.createElement("canvas");
    canvas.width = image.width;
    canvas.height = image.height;
    const g = canvas.getContext("2d");
    g.drawImage(image, 0, 0);
    return g.getImageData(0, 0, image.width, image.height);
  };
  const [x, y] = [await pixels(a), await pixels(b)];
  if (x.width !== y.width || x.height !== y.height) return { size: [x.width, x.height, y.width, y.height] };
  let total = 0;
  let far = 0;
  for (let i = 0; i < x.data.length; i += 4) {
    let worst = 0;
    for (let c = 0; c < 3; ++c) {
      const d = Math.abs(x.data[i + c] - y.data[i + c]);
      total += d;
      worst = Math.max(worst, d);
    }
    if (worst > 48) ++far;
  }
  const count = x.data.length / 4;
  return { size: [x.width, x.height], mean: total / (count * 3), farShare: far / count };
}

// The floor after the first bake as the native headless build draws it, saved as native; base64 PNG.
export function nativeFloorShot(native, script) {
  writeFileSync(script, headlessScript(TO_FIRST_BAKE) + `screenshot ${native}\n`);
  execFileSync(process.env.OSTRENA_BIN ?? "build/test/ostrena", ["--headless", "--script", script, "--seed", "1", "--lang", "ja"],
               { stdio: ["ignore", "ignore", "inherit"] });
  return readFileSync(native).toString("base64");
}

// The tolerance of the floor against the native one: text comes from another rasteriser, so glyph edges
// differ; the picture itself must not.
export function assertCloseToNative(compared) {
  if (JSON.stringify(compared.size) !== JSON.stringify([640, 1136]) || !(compared.mean < 3) ||
      !(compared.farShare < 0.01))
    throw new Error(`the floor differs from the native one: ${JSON.stringify(compared)}`);
}

async function cssPoint(page, x, y) {
  return page.evaluate(framePointInPage, [x, y, FRAME]);
}

// Sends one touch event; fingers are the points still on the screen after it, as [id, x, y] in design
// points (a "touchEnd" lists the fingers that stay).
export async function touchEvent(page, type, fingers) {
  page.touchSession ??= await page.context().newCDPSession(page);
  const touchPoints = [];
  for (const [id, x, y] of fingers) touchPoints.push({ ...(await cssPoint(page, x, y)), id });
  await page.touchSession.send("Input.dispatchTouchEvent", { type, touchPoints });
}

// One finger down, a frame, the finger up, a frame: a headless script's "tap x y", by real touch events.
export async function tap(page, x, y) {
  await touchEvent(page, "touchStart", [[1, x, y]]);
  await advance(page, 1);
  await touchEvent(page, "touchEnd", []);
  await advance(page, 1);
}

// In the page: the centre of the node a headless script's "tap-node CLASS TAGS" taps, in design points:
// the first showing node of the class, then for each tag the nearest descendant with it.
function nodeCentreInPage([className, tags]) {
  const tree = JSON.parse(Module.UTF8ToString(Module._ostrena_tree_json()));
  const nearest = (node, tag) => {
    let level = [node];
    while (level.length) {
      const next = [];
      for (const n of level)
        for (const child of n.children ?? []) {
          if (child.tag === tag) return child;
          next.push(child);
        }
      level = next;
    }
    return null;
  };
  const showing = (node) => {
    if (!node.visible) return null;
    if (node.class === className) {
      let target = node;
      for (const tag of tags) target = target && nearest(target, tag);
      // Every node between the class and the target shows too.
      const visibleBelow = (n) => n === target || (n.visible && (n.children ?? []).some(visibleBelow));
      if (target && target.visible && visibleBelow(node)) return target;
    }
    for (const child of node.children ?? []) {
      const found = showing(child);
      if (found) return found;
    }
    return null;
  };
  const target = showing(tree);
  return target && [target.box[0] + target.box[2] / 2, target.box[1] + target.box[3] / 2];
}

// A headless script's "tap-node CLASS TAGS" by a real touch.
export async function tapNode(page, className, tags) {
  const centre = await page.evaluate(nodeCentreInPage, [className, tags]);
  if (!centre) throw new Error(`no ${className} ${tags.join("/")} showing`);
  await tap(page, centre[0], centre[1]);
}

// A tap on a node whose answer reloads the page (the import's yes): the reload may end the tap's last frame
// before it returns, which is the tap done, not a failure. Resolves once the page has loaded again.
export async function tapNodeThenReload(page, className, tags) {
  const reloaded = page.waitForEvent("load", { timeout: 30000 });
  try {
    await tapNode(page, className, tags);
  } catch (error) {
    if (!/Execution context was destroyed/.test(String(error && error.message))) throw error;
  }
  await reloaded;
}

// The same with the mouse, as on a desktop browser: button down, a frame, button up, a frame.
export async function click(page, x, y) {
  const point = await cssPoint(page, x, y);
  await page.mouse.move(point.x, point.y);
  await page.mouse.down();
  await advance(page, 1);
  await page.mouse.up();
  await advance(page, 1);
}

// Plays steps of the form ["wait", seconds] and ["tap", x, y], tapping with press (tap or click).
export async function play(page, steps, press = tap) {
  for (const [kind, ...args] of steps) {
    if (kind === "wait") await advance(page, Math.round(args[0] * 60));
    else if (kind === "tap") await press(page, args[0], args[1]);
  }
}

// The same steps as a headless script.
export function headlessScript(steps) {
  return steps.map(([kind, ...args]) => `${kind} ${args.join(" ")}`).join("\n") + "\n";
}
