// Benchmark of the web build (figures, not a test): its download size, each file compressed with gzip -9, and
// the time from the start of the page load to the first frame the game drew, in headless Chromium.
//
//   node web/tests/bench.mjs [program] [query]     program: lotescape (default) or web_probe; e.g. "lotescape showcase"
//
// LOTESCAPE_WEB_BUILD names the build folder (default build/web); BENCH_RUNS the number of page loads (default 7).

import { readFile } from "node:fs/promises";
import { existsSync } from "node:fs";
import { availableParallelism } from "node:os";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { launchBrowser, openPage, serve, waitForFirstFrame, webBuild } from "./harness.mjs";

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
console.log(`web build size, gzip -9, total: ${(total / (1024 * 1024)).toFixed(2)} MB (goal <= 2 MB)`);

const server = await serve(folder);
const browser = await launchBrowser();
const times = [];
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
} finally {
  await browser.close();
  await server.close();
}
times.sort((a, b) => a - b);
const median = times[Math.floor(times.length / 2)];
console.log(
  `first frame after page load, headless Chromium (software WebGL, ${availableParallelism()} cores): ` +
    `median ${median.toFixed(0)} ms over ${runs} loads, min ${times[0].toFixed(0)}, max ` +
    `${times[times.length - 1].toFixed(0)} (goal <= 1500 ms)`,
);
