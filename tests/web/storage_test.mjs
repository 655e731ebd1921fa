// The page's storage when it misbehaves, in Chromium: values that are no text, a storage already full when
// the page opens, an IndexedDB that throws or never answers, and progress values below what a game can hold.
// Each case seeds the page's storage before the game's page script runs, then opens the game.
//   OSTRENA_WEB_PAGE=build/web node --test tests/web/storage_test.mjs
import assert from "node:assert/strict";
import { resolve } from "node:path";
import { after, before, test } from "node:test";

import { advance, launchBrowser, openGame, phoneContext, servePage, storeJson, waitForGame } from "./page.mjs";

const pageDir = resolve(process.env.OSTRENA_WEB_PAGE ?? "build/web");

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

// A player past the tutorial, as "key": "type:value" items.
const PLAYER = { tutorial1: "bool:1", money: "int:5000", level: "int:7", exp: "int:12", makePanNums: "int:40" };

// A context whose storage holds items (and whatever seed(items) does besides) the first time its page loads.
async function seededContext(items, seed = "") {
  const context = await phoneContext(browser);
  await context.addInitScript(([entries, extra]) => {
    if (sessionStorage.getItem("seeded")) return;
    sessionStorage.setItem("seeded", "1");
    for (const [key, value] of entries) localStorage.setItem(key, value);
    if (extra) (0, eval)(extra);
  }, [Object.entries(items).map(([key, value]) => [`ostrena:${key}`, value]), seed]);
  return context;
}

const values = async (page) =>
  Object.fromEntries(Object.entries(await storeJson(page)).map(([key, entry]) => [key, entry.value]));
const lines = (page, pattern) => page.logLines.filter((line) => pattern.test(line));

test("a value that is no text reads as damaged, logged once, and the page still starts", async () => {
  const nul = String.fromCharCode(0);
  const cases = [
    { name: "a NUL in a value the game reads", items: { exp: `int:1${nul}2` }, key: "exp" },
    { name: "a lone high surrogate", items: { makePanName1: "string:an\uD800" }, key: "makePanName1" },
    { name: "a lone low surrogate in a key the game does not know", items: { unknownKey: "string:\uDC00x" },
      key: "unknownKey" },
    { name: "a NUL in the key itself", items: { [`odd${nul}key`]: "int:3" }, key: "odd\uFFFDkey" },
  ];
  for (const { name, items, key } of cases) {
    const context = await seededContext({ ...PLAYER, ...items });
    const page = await openGame(context, server.url, { seed: 1, hold: 0 });
    await advance(page, 30);
    const told = lines(page, new RegExp(`key '${key}' holds no text`));
    assert.equal(told.length, 1, `${name}: said once\n${page.logLines.join("\n")}`);
    const read = await values(page);
    assert.equal(read[key], undefined, `${name}: reads as absent`);
    assert.equal(read.money, 5000, `${name}: the rest of the save is read`);
    // Still so on every later visit: nothing in storage stops the page.
    await page.reload();
    await waitForGame(page);
    assert.deepEqual(page.logLines.filter((line) => line.startsWith("page error")), [], name);
    await context.close();
  }
});

test("a storage full before the page opens still gives the save, and what it refused is written once there is room",
     async () => {
  // Filler items until the browser refuses one more.
  const fill = `for (let i = 0; ; ++i) {
      try { localStorage.setItem("filler-" + i, "x".repeat(256 * 1024)); }
      catch (e) {
        for (let size = 128 * 1024; size >= 1; size = Math.floor(size / 2))
          for (let j = 0; ; ++j) { try { localStorage.setItem("small-" + size + "-" + j, "x".repeat(size)); } catch (e2) { break; } }
        break;
      }
    }`;
  const context = await seededContext(PLAYER, fill);
  const page = await openGame(context, server.url, { seed: 1, hold: 0, lang: "en" });
  await advance(page, 60);
  const read = await values(page);
  assert.equal(read.money, 5000, "the saved money, not a new game's");
  assert.equal(read.level, 7);
  assert.ok(lines(page, /cannot be written \(QuotaExceededError/).length > 0,
            `the refused writes are logged\n${page.logLines.join("\n")}`);
  // The player is told, once, in the game's banner.
  const banners = async () => {
    const texts = [];
    const walk = (node) => {
      if (node.class === "PopupWindow") JSON.stringify(node).replace(/"text":"([^"]*)"/g, (_, t) => texts.push(t));
      else (node.children ?? []).forEach(walk);
    };
    walk(JSON.parse(await page.evaluate(() => Module.UTF8ToString(Module._ostrena_tree_json()))));
    return texts;
  };
  // At the first refused write once a screen is up (the opening's end at the latest).
  for (let frames = 0; frames < 25 * 60 && (await banners()).length === 0; frames += 30) await advance(page, 30);
  assert.deepEqual(await banners(), ["Cannot save: the disk is full"]);
  await advance(page, 600);
  assert.deepEqual(await banners(), [], "the banner leaves by itself, and no other follows while writes fail");
  const stored = () => page.evaluate(() => localStorage.getItem("ostrena:isEndGame"));
  assert.equal(await stored(), null, "the launch's first write was refused");

  // Room again: the next write of the game takes the refused ones with it.
  await page.evaluate(() => Object.keys(localStorage).filter((k) => !k.startsWith("ostrena")).forEach((k) =>
    localStorage.removeItem(k)));
  await page.evaluate(() => { Object.defineProperty(document, "hidden", { value: true, configurable: true });
                              document.dispatchEvent(new Event("visibilitychange")); });
  await advance(page, 1);
  const held = (await storeJson(page)).isEndGame.value ? "bool:1" : "bool:0";
  assert.equal(await stored(), held, "written once there was room, as the game holds it");
  await context.close();
});

test("an IndexedDB that throws or never answers leaves the page playing from localStorage", async () => {
  const cases = [
    { name: "open throws", breakIt: "indexedDB.open = () => { throw new DOMException('broken', 'UnknownError'); };",
      said: /no IndexedDB mirror \(UnknownError/ },
    { name: "open never answers", breakIt: "indexedDB.open = () => ({});", said: /IndexedDB did not open within/ },
  ];
  for (const { name, breakIt, said } of cases) {
    const context = await seededContext(PLAYER, breakIt);
    const page = await openGame(context, server.url, { seed: 1, hold: 0 });
    await advance(page, 30);
    assert.equal((await values(page)).money, 5000, `${name}: the save is read`);
    assert.equal(lines(page, said).length, 1, `${name}: logged once\n${page.logLines.join("\n")}`);
    await context.close();
  }
});

test("money, level and experience below what a game can hold are read at their least, logged", async () => {
  const context = await seededContext({ ...PLAYER, money: "int:-50", level: "int:-3", exp: "int:-7" });
  const page = await openGame(context, server.url, { seed: 1, hold: 0 });
  await advance(page, 30);
  const read = await values(page);
  assert.deepEqual([read.money, read.level, read.exp], [0, 1, 0]);
  for (const key of ["money", "level", "exp"])
    assert.equal(lines(page, new RegExp(`"${key}" .*is below`)).length, 1, `${key} logged\n${page.logLines.join("\n")}`);
  await context.close();
});
