// Benchmark of the web build (figures, not a test): its download size, each file compressed with gzip -9, and
// the time from the start of the page load to the first frame the game drew, in headless Chromium. For the game
// itself (no query) also the frame function on the largest level: the page's bot (index.html?bot=largest)
// empties the last challenge level one frame per animation frame and keeps the time of every call of the game's
// frame function (simulation and render submit; the browser's rasteriser works outside it), from the moment
// the level is playable to its win, and the wasm heap's size there.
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
import { gzipSync } from "node:zlib";
import { launchBrowser, openPage, serve, waitForFirstFrame, webBuild } from "./harness.mjs";
import { runLevelBot } from "./levelbot.mjs";

const program = process.argv[2] || "lotescape";
const query = process.argv[3] ? `?${process.argv[3]}` : "";
const folder = join(webBuild, program === "web_probe" ? "web-probe" : "app");
const runs = Number(process.env.BENCH_RUNS || 7);

const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;

let total = 0;
const parts = [];
for (const ext of ["wasm", "js", "data"]) {
  const file = join(folder, `${program}.${ext}`);
  if (!existsSync(file)) continue;
  const bytes = await readFile(file);
  const packed = gzipSync(bytes, { level: 9 }).length;
  total += packed;
  parts.push(`${program}.${ext} ${kb(bytes.length)} -> ${kb(packed)}`);
}
if (!parts.length) throw new Error(`no ${program}.wasm in ${folder}: build the web preset first`);
console.log(`web build size, gzip -9: ${parts.join(", ")}`);
console.log(`web build size, gzip -9, total: ${(total / (1024 * 1024)).toFixed(2)} MB (goal <= 1 MB)`);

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
    const [width, height] = (process.env.BENCH_BOT_VIEWPORT || "750x1670").split("x").map(Number);
    bot = await runLevelBot(browser, server.url, { width, height });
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
