// The page's text against the desktop's: every text of both string tables, laid out in the page and by the
// desktop's rasteriser (tests/web/text_layout) at the sizes and widths the game's labels use, breaks its
// lines at the same places.
//   OSTRENA_WEB_PAGE=build/web OSTRENA_TEXT_LAYOUT=build/test/tests/web/text_layout \
//     OSTRENA_ASSETS=build/test/iPhone node --test tests/web/text_test.mjs
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { after, before, test } from "node:test";

import { launchBrowser, openGame, phoneContext, servePage } from "./page.mjs";

const pageDir = resolve(process.env.OSTRENA_WEB_PAGE ?? "build/web");
const assets = resolve(process.env.OSTRENA_ASSETS ?? "build/test/iPhone");
const tables = new URL("../../assets/", import.meta.url);

// The banner, dialog, card and trophy texts' sizes, and their boxes' widths (the dialog's and the card's).
const SIZES = [24, 28, 32, 36];
const WIDTHS = [240, 330, 420, 540];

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

// The texts of a table: every value that is not the name of a picture.
function texts(language) {
  const content = readFileSync(new URL(`${language}.lproj/Localizable.strings`, tables), "utf8");
  return [...content.matchAll(/^"[^"]+"\s*=\s*"(.*)";$/gm)].map((m) => m[1].replaceAll("\\n", "\n"))
    .filter((text) => !/\.(png|jpg)$/.test(text));
}

test("every text of both tables breaks in the page where it breaks on the desktop", async () => {
  const cases = [];
  for (const text of [...new Set([...texts("Base"), ...texts("ja")])])
    for (const size of SIZES) for (const width of WIDTHS) cases.push({ text, size, width });
  const input = cases.map(({ text, size, width }) => `${size}\t${width}\t${text.replaceAll("\n", "\\n")}`).join("\n");
  const desktop = execFileSync(process.env.OSTRENA_TEXT_LAYOUT ?? "build/test/tests/web/text_layout",
                               [join(assets, "fonts/NotoSansCJK-Bold.ttc")], { input, encoding: "utf8" })
    .trim().split("\n").map((line) => JSON.parse(line));

  const context = await phoneContext(browser);
  const page = await openGame(context, server.url, { hold: 0 }, { start: false });
  const inPage = await page.evaluate((all) => all.map(({ text, size, width }) =>
    JSON.parse(Module.UTF8ToString(Module.ccall("ostrena_layout_json", "number", ["string", "number", "number"],
                                                [text, size, width])))), cases);
  await context.close();

  const differing = cases.map((c, i) => ({ ...c, desktop: desktop[i], page: inPage[i] }))
    .filter((c) => JSON.stringify(c.desktop) !== JSON.stringify(c.page));
  assert.ok(cases.length > 100, "the tables' texts were read");
  assert.deepEqual(differing.slice(0, 10), [], `${differing.length} of ${cases.length} layouts differ`);
});
