// A new player on a phone's page, by touch only: the first level's drag-car tutorial (a grey car refuses a
// drag, the bright car leaves and ends it, and a reload does not bring it back), and the challenge map (its
// first page holds levels 0 to 15, a swipe shows the second, a cell there starts its level).

import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { gamePage, openPage, storedPlayer, waitForFirstFrame, waitForLine } from "./harness.mjs";
import { dragCar, query, startRun, swipe, tap, waitForState } from "./play.mjs";

const game = gamePage();
const phone = { viewport: { width: 360, height: 800 }, deviceScaleFactor: 1, isMobile: true, hasTouch: true };

describe("a new player", () => {
  test("is taught the drag on the first level, once", async () => {
    const { ctx, page, lines, errors } = await openPage(game.browser, phone);
    await storedPlayer(ctx);
    const cdp = await ctx.newCDPSession(page);
    await page.goto(game.server.url);
    await waitForFirstFrame(page);
    await startRun(page);
    await waitForLine(page, lines, (l) => l.startsWith("[info] 教程车"));
    // The level's camera is still closing in when the tutorial starts: wait until the cars stand still on
    // the screen.
    let before = null;
    for (let i = 0; i < 40; ++i) {
      const state = await waitForState(page, (s) => s.frozen !== null && s.move !== null, "no tutorial");
      if (before && state.frozen.x === before.frozen.x && state.frozen.y === before.frozen.y) break;
      before = state;
      await page.waitForTimeout(250);
    }

    await dragCar(cdp, page, before.frozen);
    await page.waitForTimeout(500);
    const after = await query(page);
    assert.deepEqual([after.frozen.x, after.frozen.y], [before.frozen.x, before.frozen.y], "a grey car moved");
    assert.ok(!lines.some((l) => l.startsWith("[info] 完成教程车")));

    await dragCar(cdp, page, after.move);
    await waitForLine(page, lines, (l) => l.startsWith("[info] 完成教程车"));
    await waitForState(page, (s) => s.frozen === null, "cars still grey after the tutorial");
    await page.waitForFunction(() => JSON.parse(localStorage.getItem("lotescape.prefs")).plain.DragCarTutorial?.int === 1);

    await page.reload();
    lines.length = 0;
    await waitForFirstFrame(page);
    await startRun(page);
    await page.waitForTimeout(1000);
    assert.equal((await query(page)).frozen, null, "the tutorial came back after a reload");
    assert.deepEqual(errors, []);
    await ctx.close();
  });

  test("opens a level of the challenge map's second page from its cell", async () => {
    const { ctx, page, errors } = await openPage(game.browser, phone);
    await storedPlayer(ctx, { DragCarTutorial: 1, Unlock_ChallengeLevelId: 20 });
    const cdp = await ctx.newCDPSession(page);
    await page.goto(game.server.url);
    await waitForFirstFrame(page);
    const home = await waitForState(page, (s) => s.challengeMap.button !== null, "no challenge button");
    await page.waitForTimeout(3000);  // the opening zoom and the board's start delay
    const levels = (s) => s.challengeMap.cells.map((c) => c.level);
    await tap(page, home.challengeMap.button);
    const first = await waitForState(page, (s) => s.challengeMap.cells.length > 0, "the map did not open", 5000);
    assert.deepEqual(levels(first), [...Array(16).keys()]);

    const centre = first.challengeMap.cells.reduce((a, c) => ({ x: a.x + c.x / 16, y: a.y + c.y / 16 }), { x: 0, y: 0 });
    // Three columns' width of finger travel: more than half a page of strip travel at any screen size.
    const xs = first.challengeMap.cells.map((c) => c.x);
    const span = Math.max(...xs) - Math.min(...xs);
    await swipe(cdp, page, { x: centre.x + span / 2, y: centre.y }, { x: centre.x - span / 2, y: centre.y });
    const second = await waitForState(page, (s) => levels(s)[0] === 16, "the map did not swipe", 5000);
    assert.deepEqual(levels(second), [...Array(10).keys()].map((i) => 16 + i));
    await page.waitForTimeout(500);  // the snap

    const cell = (await query(page)).challengeMap.cells.find((c) => c.level === 17);
    await tap(page, cell);
    await waitForState(page, (s) => s.levelType === "challenge" && s.level === 17 && s.move !== null,
      "challenge 17 did not start from its cell");
    assert.deepEqual(errors, []);
    await ctx.close();
  });
});
