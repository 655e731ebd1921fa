// Shared by the browser test and the page benchmark: serving build/web, starting the system's Chromium
// with a phone-sized touch screen, and driving the game's page frame by frame.
import { execFileSync, spawn } from "node:child_process";
import { createReadStream, existsSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { extname, join, normalize } from "node:path";

import { chromium } from "playwright-core";

export const FRAME = { width: 640, height: 1136 };

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
};

// Serves the page's directory on 127.0.0.1 at a free port; resolves to { url, close }.
export function servePage(dir) {
  if (!existsSync(join(dir, "index.html")) || !existsSync(join(dir, "ostrena.wasm")))
    throw new Error(`no page in ${dir}: build it with scripts/web --build-only`);
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, "http://page").pathname));
    const file = join(dir, path === "/" ? "index.html" : path);
    if (!file.startsWith(dir) || !existsSync(file) || !statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { "Content-Type": TYPES[extname(file)] ?? "application/octet-stream" });
    createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, "127.0.0.1", () =>
      resolve({ url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() }));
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
  return { browser, kill };
}

// A phone's screen: 320 x 568 CSS pixels at two device pixels each, so the canvas is the frame's own size.
export async function phoneContext(browser) {
  return browser.newContext({ viewport: { width: 320, height: 568 }, deviceScaleFactor: 2, hasTouch: true,
                              isMobile: true });
}

// The game's page, opened with options and waited for until the game has launched.
export async function openGame(context, url, options = {}) {
  const page = await context.newPage();
  page.logLines = [];
  page.on("console", (message) => page.logLines.push(message.text()));
  page.on("pageerror", (error) => page.logLines.push(`page error: ${error.message}`));
  const query = new URLSearchParams(options).toString();
  await page.goto(url + (query ? `?${query}` : ""));
  await waitForGame(page);
  return page;
}

export async function waitForGame(page) {
  await page.waitForFunction(
    () => typeof Module !== "undefined" && Module.calledRun && Module._ostrena_tree_json &&
      Module.UTF8ToString(Module._ostrena_tree_json()) !== "null",
    null, { timeout: 60000 });
}

// Runs n fixed frames at once, as a headless script's "frames n".
export async function advance(page, n) {
  await page.evaluate((frames) => Module._ostrena_advance(frames), n);
}

export async function storeJson(page) {
  return JSON.parse(await page.evaluate(() => Module.UTF8ToString(Module._ostrena_store_json())));
}

// A point of the frame (design points, origin bottom-left) in the page's CSS pixels, through the letterbox.
async function cssPoint(page, x, y) {
  return page.evaluate(([px, py, frame]) => {
    const canvas = Module.canvas;
    const rect = canvas.getBoundingClientRect();
    const scale = Math.min(canvas.width / frame.width, canvas.height / frame.height);
    const left = Math.floor((canvas.width - Math.round(frame.width * scale)) / 2);
    const top = Math.floor((canvas.height - Math.round(frame.height * scale)) / 2);
    const perCss = canvas.width / rect.width;
    return { x: rect.left + (left + px * scale) / perCss, y: rect.top + (top + (frame.height - py) * scale) / perCss };
  }, [x, y, FRAME]);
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
