// A bakery carried between the desktop and the page through save files, played through the real game in
// Chromium: the desktop's command line exports it, the page's file chooser brings it in behind the import
// question, the page's download takes it out again and the desktop imports that. Each step keeps every key,
// type and value (between its import and its export the page plays on, so its bread finishes baking). Bad
// files get the desktop's own messages in the page and change nothing. The other menu's settings card is
// met here too: the language it chooses becomes the page's <html lang>.
//   OSTRENA_WEB_PAGE=build/web OSTRENA_BIN=build/test/ostrena OSTRENA_ASSETS=build/test/iPhone \
//     node --test tests/web/transfer_test.mjs
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import { mkdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { after, before, test } from "node:test";

import { TO_FIRST_BAKE, advance, headlessScript, launchBrowser, openGame, phoneContext, servePage, storeJson,
         tapNode, tapNodeThenReload, waitForGame } from "./page.mjs";

const pageDir = resolve(process.env.OSTRENA_WEB_PAGE ?? "build/web");
const artifacts = resolve(process.env.OSTRENA_WEB_ARTIFACTS ?? join(pageDir, "..", "web-test"), "transfer");
const ostrena = process.env.OSTRENA_BIN ?? "build/test/ostrena";
const nativeEnv = { ...process.env, ASAN_OPTIONS: "detect_leaks=0", SDL_AUDIODRIVER: "dummy" };

let server;
let browser;

before(async () => {
  rmSync(artifacts, { recursive: true, force: true });
  mkdirSync(artifacts, { recursive: true });
  server = await servePage(pageDir);
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  server?.close();
});

// The desktop game's command line on a save of its own; { status, said } with what it printed.
function desktop(args) {
  const run = spawnSync(ostrena, args, { env: nativeEnv, encoding: "utf8" });
  return { status: run.status, said: (run.stdout + run.stderr).trim() };
}

// A headless run of the desktop game on dataDir, playing the script.
function playOnDesktop(dataDir, script) {
  const file = join(artifacts, "desktop.script");
  writeFileSync(file, script);
  execFileSync(ostrena, ["--headless", "--script", file, "--data-dir", dataDir, "--seed", "1", "--lang", "en"],
               { env: nativeEnv, stdio: ["ignore", "ignore", "inherit"] });
}

function entriesOf(file) {
  return JSON.parse(readFileSync(file, "utf8")).entries;
}

// Every text the scene shows, for finding a banner or a question.
async function shownTexts(page) {
  const tree = JSON.parse(await page.evaluate(() => Module.UTF8ToString(Module._ostrena_tree_json())));
  const texts = [];
  const walk = (node) => {
    if (!node.visible) return;
    if (typeof node.text === "string") texts.push(node.text);
    (node.children ?? []).forEach(walk);
  };
  walk(tree);
  return texts;
}

async function waitForText(page, part, frames = 120) {
  for (let i = 0; i < frames; i += 10) {
    if ((await shownTexts(page)).some((text) => text.includes(part))) return;
    await advance(page, 10);
  }
  assert.fail(`no text with "${part}" shows: ${JSON.stringify(await shownTexts(page))}`);
}

// A page past the tutorial, with its own bakery, on the other menu.
const PAGE_BAKERY = { tutorial1: "bool:1", money: "int:700", level: "int:2", trophy5: "bool:1" };

async function pageOnOtherMenu(context, options) {
  const page = await openGame(context, server.url, { seed: 1, hold: 0, ...options });
  await page.evaluate((items) => {
    for (const [key, value] of Object.entries(items)) localStorage.setItem("ostrena:" + key, value);
  }, PAGE_BAKERY);
  await page.reload();
  await waitForGame(page);
  await openOtherMenu(page);
  return page;
}

async function openOtherMenu(page) {
  await advance(page, 300);
  await tapNode(page, "InfomationLayer", [123, 3]);
  await advance(page, 60);
}

// Chooses file for the page's import: the in-game button opens the page's file chooser.
async function importThroughChooser(page, file) {
  const chosen = page.waitForEvent("filechooser", { timeout: 10000 });
  await tapNode(page, "AnotherLayer", [24, 1]);
  const chooser = await chosen;
  assert.equal(await chooser.element().getAttribute("accept"), ".json,application/json");
  await chooser.setFiles(file);
}

// Entries in key order, so two stores compare as wholes.
function sorted(entries) {
  return Object.fromEntries(Object.entries(entries).sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0)));
}

test("a bakery goes from the desktop through the page and back, every key the same at every step", async () => {
  // On the desktop: a bakery played to its first bake, made richer, exported from the command line.
  const desktopSave = join(artifacts, "desktop-save");
  playOnDesktop(desktopSave, headlessScript(TO_FIRST_BAKE) +
    "set-store money int 4321\nset-store level int 8\nset-store panRecipi40 bool true\nwait 1\n");
  const fromDesktop = join(artifacts, "from-desktop.ostrena-save.json");
  assert.equal(desktop(["--export-save", fromDesktop, "--data-dir", desktopSave]).status, 0);
  const desktopEntries = entriesOf(fromDesktop);

  // In the page: the file through the other menu's import, the question, yes.
  const context = await phoneContext(browser);
  // What the store held when each page of this context opened, before the game touched it.
  await context.addInitScript(() => {
    const items = {};
    for (let i = 0; i < localStorage.length; ++i) items[localStorage.key(i)] = localStorage.getItem(localStorage.key(i));
    globalThis.ostrenaStoreAtOpen = items;
  });
  const page = await pageOnOtherMenu(context, { lang: "en" });
  await page.screenshot({ path: join(artifacts, "menu-en.png") });
  await importThroughChooser(page, fromDesktop);
  await waitForText(page, "Level 8, money 4321");
  await advance(page, 30);
  await page.screenshot({ path: join(artifacts, "question-en.png") });
  await tapNodeThenReload(page, "YesnoLayer", [20, 0]);
  await waitForGame(page);

  // The page started again on the imported store, whole, with the page's own bakery kept as a copy.
  const atOpen = await page.evaluate(() => globalThis.ostrenaStoreAtOpen);
  const imported = {};
  const kept = {};
  for (const [key, value] of Object.entries(atOpen)) {
    if (key.startsWith("ostrena:")) imported[key.slice("ostrena:".length)] = value;
    else if (key.includes("before-import") && key.endsWith(":money")) kept.money = value;
  }
  const asStored = Object.fromEntries(Object.entries(desktopEntries).map(([key, { type, value }]) =>
    [key, `${type}:${type === "bool" ? Number(value) : value}`]));
  assert.deepEqual(sorted(imported), sorted(asStored), "the page's store is the desktop's, key for key");
  assert.equal(kept.money, "int:700", `the page's own bakery is kept under its own key: ${Object.keys(atOpen)}`);

  // Out of the page: the other menu's export as a download, said truthfully in the banner.
  await openOtherMenu(page);
  const beforeExport = await storeJson(page);
  const downloading = page.waitForEvent("download", { timeout: 10000 });
  await tapNode(page, "AnotherLayer", [24, 0]);
  const download = await downloading;
  assert.match(download.suggestedFilename(), /^ostrena-\d{8}-\d{6}\.ostrena-save\.json$/);
  const fromPage = join(artifacts, download.suggestedFilename());
  await download.saveAs(fromPage);
  await waitForText(page, "Save file offered as a download.");
  assert.ok(page.logLines.some((line) => line.includes(`${download.suggestedFilename()}: offered as a download`)));
  await advance(page, 45);
  await page.screenshot({ path: join(artifacts, "exported-en.png") });
  assert.deepEqual(sorted(entriesOf(fromPage)), sorted(beforeExport), "the file holds the page's store");

  // Back on the desktop, on a save of its own: the same store as the page's, and as the desktop's first.
  const back = join(artifacts, "back-save");
  playOnDesktop(back, "set-store money int 5\nwait 1\n");
  const imported2 = desktop(["--import-save", fromPage, "--data-dir", back, "--lang", "en"]);
  assert.equal(imported2.status, 0, imported2.said);
  const dumped = join(artifacts, "back.ostrena-save.json");
  assert.equal(desktop(["--export-save", dumped, "--data-dir", back]).status, 0);
  assert.deepEqual(sorted(entriesOf(dumped)), sorted(entriesOf(fromPage)), "the desktop holds what the page sent");
  await context.close();
});

test("bad files get the desktop's messages in the page and change nothing", async () => {
  const good = join(artifacts, "good.ostrena-save.json");
  const goodSave = join(artifacts, "good-save");
  playOnDesktop(goodSave, "set-store tutorial1 bool true\nset-store money int 4321\nwait 1\n");
  assert.equal(desktop(["--export-save", good, "--data-dir", goodSave]).status, 0);
  const text = readFileSync(good, "utf8");
  const cases = [
    { name: "not-json", content: "this is no save" },
    { name: "cut-short", content: text.slice(0, Math.floor(text.length / 2)) },
    { name: "damaged", content: text.replace('"value": 4321', '"value": 4322') },
    { name: "not-utf8", content: Buffer.concat([Buffer.from(text.slice(0, 40)), Buffer.from([0xff, 0xfe]),
                                                Buffer.from(text.slice(40))]) },
    { name: "too-large", content: Buffer.alloc(4 * 1024 * 1024 + 1, 0x20) },
  ];
  const context = await phoneContext(browser);
  for (const lang of ["en", "ja"]) {
    const page = await pageOnOtherMenu(context, { lang });
    const before = await page.evaluate(() => JSON.stringify(Object.entries(localStorage).sort()));
    for (const c of cases) {
      const file = join(artifacts, `${c.name}.ostrena-save.json`);
      writeFileSync(file, c.content);
      const refused = desktop(["--import-save", file, "--data-dir", join(artifacts, "bad-save"), "--lang", lang]);
      assert.equal(refused.status, 2, `${c.name}: the desktop refuses it: ${refused.said}`);
      // "ostrena: FILE: the player's message (what the log says)"
      const message = refused.said.split("\n").pop().slice(`ostrena: ${file}: `.length).replace(/ \([^)]*\)$/, "");
      assert.ok(message.length > 8 && !message.includes(file), `${c.name}: the desktop's message: ${refused.said}`);
      await importThroughChooser(page, file);
      await waitForText(page, message);
      if (c.name === "too-large")
        assert.ok(page.logLines.some((line) => line.includes(`${c.name}.ostrena-save.json: refused (over 4194304 bytes)`)),
                  "a file too large is refused before the page reads it");
      assert.equal(await page.evaluate(() => JSON.stringify(Object.entries(localStorage).sort())), before,
                   `${c.name} (${lang}): the page's storage is as it was`);
      if (lang === "ja" && c.name === "damaged") {
        await advance(page, 45);
        await page.screenshot({ path: join(artifacts, "refused-ja.png") });
      }
      // The banner goes before the next file.
      await advance(page, 300);
    }
    await page.close();
  }
  await context.close();
});

test("where the browser shares files, the export goes to the share sheet and the banner says how it went", async () => {
  // A phone's share sheet, stood in for: what the player does with it is each case's.
  const cases = [
    { name: "shared", answer: null, banner: "Save file shared.", downloads: 0 },
    { name: "closed", answer: "AbortError", banner: "Not shared: the save was not exported.", downloads: 0 },
    { name: "refused", answer: "NotAllowedError", banner: "Save file offered as a download.", downloads: 1 },
  ];
  for (const c of cases) {
    const context = await phoneContext(browser);
    await context.addInitScript((answer) => {
      globalThis.ostrenaShared = [];
      navigator.canShare = (data) => Array.isArray(data.files) && data.files.length === 1;
      navigator.share = async (data) => {
        globalThis.ostrenaShared.push({ name: data.files[0].name, type: data.files[0].type, text: await data.files[0].text() });
        if (answer) throw new DOMException("the player's answer", answer);
      };
    }, c.answer);
    const page = await pageOnOtherMenu(context, { lang: "en" });
    const downloads = [];
    page.on("download", (download) => downloads.push(download));
    const store = await storeJson(page);
    await tapNode(page, "AnotherLayer", [24, 0]);
    await waitForText(page, c.banner);
    const [shared] = await page.evaluate(() => globalThis.ostrenaShared);
    assert.match(shared.name, /^ostrena-\d{8}-\d{6}\.ostrena-save\.json$/, c.name);
    assert.equal(shared.type, "application/json", c.name);
    assert.deepEqual(sorted(JSON.parse(shared.text).entries), sorted(store), `${c.name}: the whole save is shared`);
    assert.equal(downloads.length, c.downloads, `${c.name}: downloads`);
    await context.close();
  }
});

test("a language chosen on the settings card becomes the page's language", async () => {
  const context = await phoneContext(browser);
  const page = await pageOnOtherMenu(context, { lang: "en" });
  assert.equal(await page.evaluate(() => document.documentElement.lang), "en");
  await tapNode(page, "AnotherLayer", [19, 2]);
  await advance(page, 30);
  await tapNode(page, "SettingsCard", [20, 6]);
  await advance(page, 10);
  assert.equal(await page.evaluate(() => document.documentElement.lang), "ja");
  await context.close();
});

test("imports keep only the newest copy of the save they replaced, so the page's storage does not fill", async () => {
  const desktopSave = join(artifacts, "copies-save");
  playOnDesktop(desktopSave, "set-store tutorial1 bool true\nset-store money int 4321\nwait 1\n");
  const file = join(artifacts, "copies.ostrena-save.json");
  assert.equal(desktop(["--export-save", file, "--data-dir", desktopSave]).status, 0);
  const context = await phoneContext(browser);
  const page = await pageOnOtherMenu(context, { lang: "en" });
  for (let round = 0; round < 2; ++round) {
    if (round > 0) await openOtherMenu(page);
    await importThroughChooser(page, file);
    await waitForText(page, "money 4321");
    await advance(page, 30);
    await tapNodeThenReload(page, "YesnoLayer", [20, 0]);
    await waitForGame(page);
  }
  const copies = await page.evaluate(() => {
    const found = {};
    for (let i = 0; i < localStorage.length; ++i) {
      const match = /^ostrena\.before-import-(\d+):money$/.exec(localStorage.key(i));
      if (match) found[match[1]] = localStorage.getItem(localStorage.key(i));
    }
    return found;
  });
  assert.deepEqual(copies, { 2: "int:4321" }, "the second import's copy (of the first import) alone");
  await context.close();
});
