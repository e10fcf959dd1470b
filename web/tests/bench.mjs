// Benchmark of the web build (figures, not a test): its download per file (gzip -9 and brotli), and
// the time from the start of the page load to the first frame the game drew, in headless Chromium. For the game
// itself (no query) also the frame function on the largest level: the page bot on its test page (target
// lotescape_bot, build/web/app-bot/index.html?bot=largest; the player's page has no bot) empties the last
// challenge level one frame per animation frame and keeps the time of every call of the game's frame function
// (simulation and render submit; the browser's rasteriser works outside it), from the moment the level is
// playable to its win, and the wasm heap's size there.
//
//   taskset -c 0,1 node web/tests/bench.mjs [program] [query]     program: lotescape (default) or web_probe;
//                                                                  e.g. "lotescape showcase"
//
// LOTESCAPE_WEB_BUILD names the build folder (default build/web); BENCH_RUNS the number of page loads (default 7);
// BENCH_BOT=0 leaves out the bot's run; BENCH_BOT_VIEWPORT its page size in CSS pixels (default 750x1670; a
// smaller page only spares the rasteriser, which the frame function does not include).

import { readFile } from "node:fs/promises";
import { existsSync } from "node:fs";
import { availableParallelism } from "node:os";
import { join } from "node:path";
import { brotliCompressSync, constants as zlibConstants, gzipSync } from "node:zlib";
import { launchBrowser, openPage, serve, waitForFirstFrame, webBuild } from "./harness.mjs";
import { runLevelBot } from "./levelbot.mjs";

const program = process.argv[2] || "lotescape";
const query = process.argv[3] ? `?${process.argv[3]}` : "";
const folder = join(webBuild, program === "web_probe" ? "web-probe" : "app");
const botFolder = join(webBuild, "app-bot");
const runs = Number(process.env.BENCH_RUNS || 7);

const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;

// What a first visit fetches: the page, the program's files (by the hashed names the build gave them), the
// worker, the manifest and the page's icon, each as gzip -9 and as brotli would send it.
const pageText = await readFile(join(folder, "index.html"), "utf8");
const named = /\{([^}]*)\} \/\* the build's files \*\//.exec(pageText);
const names = named ? JSON.parse(`{${named[1]}}`) : {};
const fetched = ["index.html", ...["js", "wasm", "data"].map((ext) => names[`${program}.${ext}`] || `${program}.${ext}`),
  "sw.js", "manifest.webmanifest", "icons/icon-48.png"].filter((name) => existsSync(join(folder, name)));
if (!fetched.some((name) => name.endsWith(".wasm"))) throw new Error(`no ${program} wasm in ${folder}: build the web preset first`);
const totals = { raw: 0, gzip: 0, brotli: 0 };
console.log("web build download, per file: raw / gzip -9 / brotli -q 11");
for (const name of fetched) {
  const bytes = await readFile(join(folder, name));
  const sizes = {
    raw: bytes.length,
    gzip: gzipSync(bytes, { level: 9 }).length,
    brotli: brotliCompressSync(bytes, { params: { [zlibConstants.BROTLI_PARAM_QUALITY]: 11 } }).length,
  };
  for (const key of Object.keys(totals)) totals[key] += sizes[key];
  console.log(`  ${name.padEnd(34)} ${kb(sizes.raw).padStart(10)} ${kb(sizes.gzip).padStart(10)} ${kb(sizes.brotli).padStart(10)}`);
}
console.log(`  ${"total".padEnd(34)} ${kb(totals.raw).padStart(10)} ${kb(totals.gzip).padStart(10)} ${kb(totals.brotli).padStart(10)}` +
  " (goal <= 700 KB gzip -9)");

const server = await serve(folder);
const browser = await launchBrowser();
const times = [];
let bot = null;
try {
  for (let i = 0; i < runs; ++i) {
    // A new context each time: an empty cache, like a first visit.
    const { ctx, page, errors } = await openPage(browser);
    await page.goto(server.url + query);
    await waitForFirstFrame(page);
    times.push(await page.evaluate(() => window.firstFrameMs));
    if (errors.length) throw new Error(`console errors:\n${errors.join("\n")}`);
    await ctx.close();
  }
  if (program === "lotescape" && !query && process.env.BENCH_BOT !== "0") {
    if (!existsSync(join(botFolder, "lotescape_bot.wasm"))) throw new Error(`no bot page in ${botFolder}: build lotescape_bot`);
    const [width, height] = (process.env.BENCH_BOT_VIEWPORT || "750x1670").split("x").map(Number);
    const botServer = await serve(botFolder);
    try {
      bot = await runLevelBot(browser, botServer.url, { width, height });
    } finally {
      await botServer.close();
    }
  }
} finally {
  await browser.close();
  await server.close();
}
times.sort((a, b) => a - b);
const median = times[Math.floor(times.length / 2)];
console.log(
  `first frame after page load, headless Chromium (software WebGL, ${availableParallelism()} cores): ` +
    `median ${median.toFixed(0)} ms over ${runs} loads, min ${times[0].toFixed(0)}, max ` +
    `${times[times.length - 1].toFixed(0)} (goal <= 1000 ms)`,
);
if (bot) {
  const ms = (value) => `${value.toFixed(2)} ms`;
  const mb = (bytes) => `${(bytes / (1024 * 1024)).toFixed(0)} MB`;
  console.log(
    `frame function, largest level (${bot.cars} cars, ${bot.frames} frames from playable to won, ` +
      `${bot.viewport} page): median ${ms(bot.median)} (goal <= 3 ms), slowest 1 % ${ms(bot.slowest1)} ` +
      `(goal <= 8 ms), slowest ${ms(bot.max)}`,
  );
  console.log(
    `wasm heap, largest level: ${mb(bot.heapAtPlayable)} when playable, ${mb(bot.heapBytes)} when won ` +
      `(goal <= 64 MB)`,
  );
}
