// The game as a phone keeps it: the page hidden holds the countdown and the sound and shown again lets them
// go on; a lost WebGL context comes back with the level drawn where it was; the music switch a player turned
// off stays off after a reload.

import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import {
  gamePage, openPage, returningPlayer, screenshotStats, storedPlayer, waitForFirstFrame, waitForLine,
} from "./harness.mjs";
import { query, startRun, waitForState } from "./play.mjs";

const game = gamePage();

const phone = { viewport: { width: 360, height: 800 }, deviceScaleFactor: 1, isMobile: true, hasTouch: true };

// What a phone's browser tells the page when the player switches to another app and back.
function setShown(page, shown) {
  return page.evaluate((visible) => {
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (visible ? "visible" : "hidden") });
    Object.defineProperty(document, "hidden", { configurable: true, get: () => !visible });
    document.dispatchEvent(new Event("visibilitychange"));
  }, shown);
}

async function inLevel(page) {
  await page.goto(game.server.url);
  await waitForFirstFrame(page);
  await startRun(page);
  return waitForState(page, (s) => s.music === "levelMusic" && s.countdown > 0, "no level music or countdown");
}

async function canvasStats(page) {
  const clip = await page.evaluate(() => {
    const r = document.getElementById("canvas").getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height };
  });
  return screenshotStats(page, clip);
}

describe("a level on a phone", () => {
  // One page in a level for both tests: reaching it is most of their time.
  const at = {};
  before(async () => {
    Object.assign(at, await openPage(game.browser, phone));
    await returningPlayer(at.ctx);
    at.level = await inLevel(at.page);
  });
  after(() => at.ctx?.close());

  test("hidden, the countdown and the sound hold; shown again, both go on", async () => {
    const { page, errors } = at;
    const running = await query(page);
    await page.waitForTimeout(1200);
    assert.ok((await query(page)).countdown < running.countdown, "the countdown runs in a level");

    await setShown(page, false);
    const hidden = await query(page);
    assert.equal(hidden.audioPaused, true);
    await page.waitForTimeout(1200);
    assert.equal((await query(page)).countdown, hidden.countdown, "the countdown went on while hidden");

    await setShown(page, true);
    assert.equal((await query(page)).audioPaused, false);
    await page.waitForTimeout(1200);
    assert.ok((await query(page)).countdown < hidden.countdown, "the countdown did not go on once shown");
    assert.deepEqual(errors, []);
  });

  test("a lost WebGL context comes back and the next frame draws the level where it was", async () => {
    const { page, lines, errors } = at;
    const drawn = await canvasStats(page);
    assert.ok(drawn.offDominant > 0.2, `the level is drawn (${JSON.stringify(drawn)})`);

    await page.evaluate(() => {
      window.loseContext = document.getElementById("canvas").getContext("webgl2").getExtension("WEBGL_lose_context");
      window.loseContext.loseContext();
    });
    await waitForLine(page, lines, "[warning] Web: the WebGL context was lost; the game holds until the browser gives it back");
    await page.evaluate(() => window.loseContext.restoreContext());
    await waitForLine(page, lines, "[info] Web: the WebGL context is back; the level goes on where it was");
    await page.waitForTimeout(500);
    const after = await query(page);
    assert.equal(after.level, at.level.level);
    assert.equal(after.cars, at.level.cars);
    const redrawn = await canvasStats(page);
    assert.ok(redrawn.offDominant > 0.2, `the level is drawn again (${JSON.stringify(redrawn)})`);
    assert.ok(Math.abs(redrawn.offDominant - drawn.offDominant) < 0.15, "the same picture as before the loss");
    assert.deepEqual(errors, []);
  });
});

describe("the music switch", () => {
  test("turned off, it stays off after a reload", async () => {
    const { ctx, page, errors } = await openPage(game.browser, phone);
    await storedPlayer(ctx, { DragCarTutorial: 1, MusicSwitch: 0 });
    await page.goto(game.server.url);
    await waitForFirstFrame(page);
    await waitForState(page, (s) => s.music === "menuMusic", "no home music");
    assert.equal((await query(page)).musicGain, 0);
    await page.reload();
    await waitForFirstFrame(page);
    const state = await waitForState(page, (s) => s.music === "menuMusic", "no home music after the reload");
    assert.equal(state.musicGain, 0);
    assert.deepEqual(errors, []);
    await ctx.close();
  });
});
