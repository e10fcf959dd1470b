// Generated challenge levels are the same bytes in the browser as natively: the page's build makes level n
// and hashes its record, and the native `levelgen hash` (from the release build) does the same.

import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { existsSync } from "node:fs";
import { join } from "node:path";
import { gamePage, openPage, repoRoot, returningPlayer, waitForFirstFrame, waitForLine } from "./harness.mjs";

const game = gamePage();
const levels = [26, 29, 137, 500, 2000];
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
    assert.deepEqual(errors, []);
    await ctx.close();
  });
});
