// The page's level bot (index.html?bot=largest on the bot's test page, lotescape_bot) for the benchmark: opens
// it, waits until the largest level is won and returns the frame function's times in that level (median,
// slowest 1 %, slowest) and the wasm heap.

import { openPage } from "./harness.mjs";

// A slow machine runs the rasteriser at a few frames a second; the level takes some thousand frames.
const timeoutMs = Number(process.env.BENCH_BOT_TIMEOUT_MS || 30 * 60 * 1000);

// The value below which the given share of the sorted samples lies (nearest rank).
export function percentile(sorted, share) {
  const rank = Math.ceil(share * sorted.length) - 1;
  return sorted[Math.min(sorted.length - 1, Math.max(0, rank))];
}

export async function runLevelBot(browser, url, viewport) {
  const { ctx, page, errors } = await openPage(browser, { viewport });
  try {
    await page.goto(`${url}?bot=largest`);
    const deadline = Date.now() + timeoutMs;
    let run;
    for (;;) {
      run = await page.evaluate(() => window.botRun && { state: window.botRun.state, frames: window.botRun.frameMs.length });
      if (run && (run.state === "won" || run.state === "failed")) break;
      if (errors.length) throw new Error(`console errors:\n${errors.join("\n")}`);
      if (Date.now() > deadline) throw new Error(`the bot did not finish within ${timeoutMs} ms: ${JSON.stringify(run)}`);
      await page.waitForTimeout(2000);
    }
    const result = await page.evaluate(() => window.botRun);
    if (result.state !== "won") throw new Error(`the bot lost the largest level: ${result.failure}`);
    const sorted = [...result.frameMs].sort((a, b) => a - b);
    return {
      cars: result.cars,
      frames: sorted.length,
      viewport: `${viewport.width}x${viewport.height}`,
      median: percentile(sorted, 0.5),
      slowest1: percentile(sorted, 0.99),
      max: sorted[sorted.length - 1],
      heapBytes: result.heapBytes,
      heapAtPlayable: result.heapAtPlayable,
    };
  } finally {
    await ctx.close();
  }
}
