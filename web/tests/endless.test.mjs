// Generated challenge levels are the same bytes in the browser as natively: the page's build makes level n
// and hashes its record, and the native `levelgen hash` (from the release build) does the same. The hint on
// the page: bought with the page's video, it shows a car that leaves when dragged the way shown.

import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { existsSync } from "node:fs";
import { join } from "node:path";
import { gamePage, openPage, repoRoot, returningPlayer, waitForFirstFrame, waitForLine } from "./harness.mjs";
import { dragCar, startRun, tap, waitForState } from "./play.mjs";

const game = gamePage();
// Every 97th level from the first generated one to 2000 (rest levels among them), and 2000.
const levels = [...Array.from({ length: 21 }, (_, i) => 26 + 97 * i), 29, 2000];
const levelgen = join(process.env.LOTESCAPE_NATIVE_BUILD || join(repoRoot, "build/release"), "tools/levelgen");

function nativeHashes() {
  assert.ok(existsSync(levelgen), `${levelgen} is missing: build the release preset first`);
  const run = spawnSync(levelgen, ["hash", ...levels.map(String)], { encoding: "utf8" });
  assert.equal(run.status, 0, run.stderr);
  return Object.fromEntries(run.stdout.trim().split("\n").map((line) => line.split(" ")));
}

describe("generated challenge levels", () => {
  test("level n has the same record hash in the browser as natively", async () => {
    const expected = nativeHashes();
    const { ctx, page, lines, errors } = await openPage(game.browser);
    await returningPlayer(ctx);
    await page.goto(game.server.url);
    await waitForFirstFrame(page);
    await waitForLine(page, lines, (line) => line.startsWith("[info] 关卡长度"));
    const started = Date.now();
    const web = await page.evaluate((ns) => Object.fromEntries(ns.map((n) => [n, Module.lotescapeChallengeHash(n)])), levels);
    const perLevel = (Date.now() - started) / levels.length;
    console.log(`generated levels in the browser: ${perLevel.toFixed(1)} ms a level`);
    for (const n of levels) assert.equal(web[n], expected[n], `level ${n}`);
    const hintMs = await page.evaluate(() => Module.lotescapeTimeHint(20));
    console.log(`the hint on the largest shipped level in the browser: ${hintMs.toFixed(2)} ms`);
    assert.ok(hintMs >= 0, "the largest level's board was read");
    assert.deepEqual(errors, []);
    await ctx.close();
  });

  test("the hint bought with the page's video shows a car, and dragging it as shown takes it out", async () => {
    const { ctx, page, errors } = await openPage(game.browser, {
      viewport: { width: 360, height: 800 }, deviceScaleFactor: 1, isMobile: true, hasTouch: true,
    });
    await returningPlayer(ctx);
    const cdp = await ctx.newCDPSession(page);
    await page.goto(game.server.url);
    await waitForFirstFrame(page);
    await startRun(page);
    const before = await waitForState(page, (s) => s.move !== null && s.hint.button !== null, "no hint button");
    await tap(page, before.hint.button);
    await page.locator("#ad-close").waitFor({ state: "visible", timeout: 10000 });
    await page.locator("#ad-close").click();
    const shown = await waitForState(page, (s) => s.hint.car !== null, "the hint showed no car", 10000);
    await dragCar(cdp, page, shown.hint.car);
    await waitForState(page, (s) => s.hint.car === null, "the move did not clear the hint", 5000);
    // A car that leaves brings its coin at once.
    const after = await waitForState(page, (s) => s.coins > before.coins, "the hinted car did not leave", 5000);
    assert.equal(after.level, before.level);
    assert.deepEqual(errors, []);
    await ctx.close();
  });
});
