// The page in the other engines a phone runs, each behind the same small face: Firefox (Gecko) through
// puppeteer-core, WebKitGTK's MiniBrowser (the Safari engine) through WebKitWebDriver over plain W3C
// WebDriver HTTP. Both run headed on an Xvfb display of their own, since their headless modes here give the
// page no WebGL. A missing browser is an error, never a skip.
//   const browser = await openEngine("firefox" | "webkit", { width, height, scale });
//   await browser.goto(url); await browser.evaluate(fn, arg); await browser.pointer("down", x, y); ...
import { execFileSync, spawn } from "node:child_process";
import { existsSync } from "node:fs";
import { createServer } from "node:net";

import puppeteer from "puppeteer-core";

const FIREFOX = "/usr/bin/firefox-esr";
const WEBKIT_DRIVER = "/usr/bin/WebKitWebDriver";

function require(path, pkg) {
  if (!existsSync(path)) throw new Error(`${path} is missing: scripts/deps installs Debian's ${pkg}`);
}

// The MiniBrowser that Debian's WebKitGTK installs beside its libraries.
function miniBrowser() {
  const listed = execFileSync("dpkg", ["-L", "libwebkit2gtk-4.1-0"], { encoding: "utf8" });
  const found = listed.split("\n").find((line) => line.endsWith("/MiniBrowser"));
  if (!found) throw new Error("no MiniBrowser in libwebkit2gtk-4.1-0: scripts/deps installs it");
  return found;
}

// An X display of our own: resolves to { display, close }.
function startXvfb() {
  require("/usr/bin/Xvfb", "xvfb");
  const child = spawn("/usr/bin/Xvfb", ["-displayfd", "1", "-screen", "0", "1600x2800x24", "-nolisten", "tcp"],
                      { stdio: ["ignore", "pipe", "ignore"], detached: true });
  return new Promise((resolve, reject) => {
    child.stdout.once("data", (chunk) => {
      resolve({ display: `:${String(chunk).trim()}`, close: () => process.kill(-child.pid, "SIGTERM") });
    });
    child.on("exit", (code) => reject(new Error(`Xvfb exited (${code})`)));
  });
}

function freePort() {
  return new Promise((resolve) => {
    const server = createServer();
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// Software GL for the headed browsers, as on a machine without a GPU.
function displayEnv(display) {
  return { ...process.env, DISPLAY: display, LIBGL_ALWAYS_SOFTWARE: "1", WAYLAND_DISPLAY: "" };
}

async function openFirefox({ width, height, scale }) {
  require(FIREFOX, "firefox-esr");
  const x = await startXvfb();
  let browser;
  try {
    browser = await puppeteer.launch({
      browser: "firefox", executablePath: FIREFOX, headless: false, env: displayEnv(x.display),
      extraPrefsFirefox: { "webgl.force-enabled": true, "layers.acceleration.force-enabled": true,
                           "dom.w3c_touch_events.enabled": 1, "browser.shell.checkDefaultBrowser": false },
    });
  } catch (error) {
    x.close();
    throw error;
  }
  const page = (await browser.pages())[0] ?? await browser.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: scale });
  return {
    name: "firefox",
    goto: (url) => page.goto(url),
    reload: () => page.reload(),
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    async pointer(kind, x, y) {
      if (kind === "down") {
        await page.mouse.move(x, y);
        await page.mouse.down();
      } else {
        await page.mouse.up();
      }
    },
    screenshot: (path) => page.screenshot({ path }),
    async close() {
      await browser.close().catch(() => {});
      x.close();
    },
  };
}

// A W3C WebDriver session over HTTP.
async function webDriver(base, method, path, body) {
  const response = await fetch(base + path, { method, headers: { "Content-Type": "application/json" },
                                              body: body === undefined ? undefined : JSON.stringify(body) });
  const reply = await response.json();
  if (!response.ok) throw new Error(`WebDriver ${method} ${path}: ${JSON.stringify(reply.value)}`);
  return reply.value;
}

async function openWebKit({ width, height, scale }) {
  require(WEBKIT_DRIVER, "webkit2gtk-driver");
  const binary = miniBrowser();
  const x = await startXvfb();
  const port = await freePort();
  // WebDriver has no device pixel ratio to set; GTK's own scale gives the page one.
  const driver = spawn(WEBKIT_DRIVER, [`--port=${port}`], { env: { ...displayEnv(x.display), GDK_SCALE: String(scale) },
                                                            detached: true, stdio: ["ignore", "ignore", "pipe"] });
  const stop = () => {
    if (driver.exitCode === null) process.kill(-driver.pid, "SIGTERM");
    x.close();
  };
  const base = `http://127.0.0.1:${port}`;
  let session;
  try {
    for (let tries = 0; ; ++tries) {
      try {
        await webDriver(base, "GET", "/status");
        break;
      } catch (error) {
        if (tries > 100) throw error;
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
    }
    session = (await webDriver(base, "POST", "/session", { capabilities: { alwaysMatch: {
      browserName: "MiniBrowser",
      "webkitgtk:browserOptions": { binary, args: ["--automation"] } } } })).sessionId;
    await webDriver(base, "POST", `/session/${session}/window/rect`, { width, height });
  } catch (error) {
    stop();
    throw error;
  }
  const command = (method, path, body) => webDriver(base, method, `/session/${session}${path}`, body);
  // A page function run with one argument, its promise awaited.
  const evaluate = (fn, arg) => command("POST", "/execute/async", {
    script: `const done = arguments[1];
             Promise.resolve((${fn})(arguments[0])).then((value) => done({ value }), (error) => done({ error: String(error) }));`,
    args: [arg ?? null] }).then((reply) => {
    if (reply && reply.error) throw new Error(reply.error);
    return reply?.value;
  });
  return {
    name: "webkit",
    goto: (url) => command("POST", "/url", { url }),
    reload: () => command("POST", "/refresh", {}),
    evaluate,
    pointer: (kind, px, py) => command("POST", "/actions", { actions: [{
      type: "pointer", id: "finger", parameters: { pointerType: "mouse" },
      actions: kind === "down"
        ? [{ type: "pointerMove", duration: 0, origin: "viewport", x: Math.round(px), y: Math.round(py) },
           { type: "pointerDown", button: 0 }]
        : [{ type: "pointerUp", button: 0 }] }] }),
    async screenshot(path) {
      const { writeFileSync } = await import("node:fs");
      writeFileSync(path, Buffer.from(await command("GET", "/screenshot"), "base64"));
    },
    async close() {
      await command("DELETE", "").catch(() => {});
      stop();
    },
  };
}

export async function openEngine(name, viewport = { width: 390, height: 844, scale: 3 }) {
  if (name === "firefox") return openFirefox(viewport);
  if (name === "webkit") return openWebKit(viewport);
  throw new Error(`no such engine: ${name}`);
}
