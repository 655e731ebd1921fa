// The page's load over a phone's network, in headless Chromium through its DevTools protocol: a first
// visit on an emulated 4G link with the CPU slowed 4x and on 3G with it slowed 6x, timed to the first frame,
// with the bytes that crossed the network before it and for the whole page (every package and sound, once
// the start screen is touched), then a repeat visit of the 4G phone with the network cut. Each figure beside
// its target, the machine's load average with them, since a loaded machine slows every time.
//   OSTRENA_WEB_PAGE=build/web node bench/web_load.mjs [--markdown]
import { readFileSync } from "node:fs";
import { loadavg } from "node:os";
import { join, resolve } from "node:path";

import { launchBrowser, servePage } from "../tests/web/page.mjs";

const pageDir = resolve(process.env.OSTRENA_WEB_PAGE ?? "build/web");
const MB = 1e6;
// Throughput in bytes a second, as the DevTools protocol takes it.
const NETWORKS = [
  { name: "4G", down: 9e6 / 8, up: 9e6 / 8, latency: 170, cpu: 4, target: 4000 },
  { name: "3G", down: 1.6e6 / 8, up: 0.75e6 / 8, latency: 300, cpu: 6, target: 15000 },
];
const TARGETS = { repeatOffline: 1500, bytesFirst: 3 * MB, bytesAll: 9 * MB };
const worker = readFileSync(join(pageDir, "sw.js"), "utf8");
const workerFiles = [...worker.matchAll(/url: "/g)].length;

// Bytes that crossed the network, headers included, by request, as the protocol reports them.
function countBytes(cdp) {
  const byRequest = new Map();
  cdp.on("Network.dataReceived", ({ requestId, encodedDataLength }) =>
    byRequest.set(requestId, (byRequest.get(requestId) ?? 0) + encodedDataLength));
  cdp.on("Network.loadingFinished", ({ requestId, encodedDataLength }) => byRequest.set(requestId, encodedDataLength));
  return () => [...byRequest.values()].reduce((sum, n) => sum + n, 0);
}

async function firstFrameMs(page, timeoutMs) {
  await page.waitForFunction(() => performance.getEntriesByName("ostrena-first-frame").length > 0, null,
                             { timeout: timeoutMs, polling: 50 });
  return page.evaluate(() => performance.getEntriesByName("ostrena-first-frame")[0].startTime);
}

// Every package has arrived (a page without packages has everything at once) and the service worker keeps
// every file of the build.
async function wholePageKept(page, timeoutMs) {
  await page.waitForFunction(() => (globalThis.ostrenaPackages ?? []).slice(1).every((p) => p.arrived), null,
                             { timeout: timeoutMs, polling: 200 });
  const end = Date.now() + timeoutMs;
  for (;;) {
    const kept = await page.evaluate(async () => {
      const name = (await caches.keys()).find((n) => n.startsWith("ostrena-"));
      return name ? (await (await caches.open(name)).keys()).length : 0;
    });
    if (kept >= workerFiles) return;
    if (Date.now() > end) throw new Error(`the service worker keeps ${kept} of ${workerFiles} files`);
    await page.waitForTimeout(200);
  }
}

const server = await servePage(pageDir);
const browser = await launchBrowser();
const results = {};
try {
  // A first visit counts every byte with the service worker kept out, whose own fetches the page's DevTools
  // session cannot see; the 4G phone then visits again with its worker, and again with the network cut.
  const phone = (serviceWorkers) => browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
                                                         hasTouch: true, isMobile: true, serviceWorkers });
  for (const network of NETWORKS) {
    const context = await phone("block");
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send("Network.enable");
    const bytes = countBytes(cdp);
    const conditions = { offline: false, latency: network.latency, downloadThroughput: network.down,
                         uploadThroughput: network.up };
    await cdp.send("Network.emulateNetworkConditions", conditions);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: network.cpu });
    await page.goto(server.url + "?seed=1");
    const cold = await firstFrameMs(page, 180000);
    const bytesFirst = bytes();
    await page.evaluate(() => Module._ostrena_start());
    await page.waitForFunction(() => (globalThis.ostrenaPackages ?? []).every((p) => p.arrived), null,
                               { timeout: 300000, polling: 200 });
    results[network.name] = { cold, bytesFirst, bytesAll: bytes() };
    await context.close();
  }
  const context = await phone("allow");
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  const conditions = { offline: false, latency: NETWORKS[0].latency, downloadThroughput: NETWORKS[0].down,
                       uploadThroughput: NETWORKS[0].up };
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions", conditions);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: NETWORKS[0].cpu });
  await page.goto(server.url + "?seed=1");
  await firstFrameMs(page, 180000);
  await page.evaluate(() => Module._ostrena_start());
  await wholePageKept(page, 300000);
  await cdp.send("Network.emulateNetworkConditions", { ...conditions, offline: true });
  await context.setOffline(true);
  await page.reload();
  results.repeatOffline = await firstFrameMs(page, 60000);
  await context.close();
} finally {
  await browser.close();
  server.close();
}

const seconds = (ms) => `${(ms / 1000).toFixed(1)} s`;
const megabytes = (n) => `${(n / MB).toFixed(2)} MB`;
const rows = [
  ["cold load to the first frame, 4G (9 Mbit/s, 170 ms) + CPU x4", `<= ${seconds(NETWORKS[0].target)}`,
   seconds(results["4G"].cold)],
  ["cold load to the first frame, 3G (1.6 Mbit/s, 300 ms) + CPU x6", `<= ${seconds(NETWORKS[1].target)}`,
   seconds(results["3G"].cold)],
  ["repeat visit, network cut, 4G phone (CPU x4), to the first frame", `<= ${seconds(TARGETS.repeatOffline)}`,
   seconds(results.repeatOffline)],
  ["bytes over the network before the first frame (4G)", `<= ${megabytes(TARGETS.bytesFirst)}`,
   megabytes(results["4G"].bytesFirst)],
  ["bytes over the network, whole page (4G)", `<= ${megabytes(TARGETS.bytesAll)}`, megabytes(results["4G"].bytesAll)],
];
const load = loadavg().map((n) => n.toFixed(2)).join(", ");
console.log(`| Page over a mobile network (headless Chromium, 390 x 844 at 3x; load average ${load}) | Target | Result |`);
console.log("|---|---|---|");
for (const row of rows) console.log(`| ${row.join(" | ")} |`);
