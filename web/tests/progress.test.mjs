// The player's progress in the browser: the store lives in localStorage, written whole in one call, so a
// reload in the middle of a level keeps the last save the game completed.

import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { gamePage, returningPlayer, openPage, waitForFirstFrame, waitForLine } from "./harness.mjs";

const game = gamePage();

function storedStrength(page) {
  return page.evaluate(() => {
    const text = localStorage.getItem("lotescape.prefs");
    return text === null ? null : JSON.parse(text).plain.curStrength?.int ?? null;
  });
}

describe("progress in localStorage", () => {
  test("a reload in the middle of a level keeps the stamina the level's start saved", async () => {
    const { ctx, page, lines, errors } = await openPage(game.browser);
    await returningPlayer(ctx);
    await page.goto(game.server.url);
    await waitForFirstFrame(page);
    await waitForLine(page, lines, "[info] ----------第0天-------------");
    assert.equal(await storedStrength(page), 20);

    // A tap on the empty lot starts the main run once the start stage is up; each start costs a point.
    const box = await page.evaluate(() => {
      const r = document.getElementById("canvas").getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
    });
    for (let attempt = 0; attempt < 40 && (await storedStrength(page)) === 20; ++attempt) {
      await page.mouse.click(box.x, box.y);
      await page.waitForTimeout(500);
    }
    assert.equal(await storedStrength(page), 19, "the level never started");

    lines.length = 0;
    await page.reload();
    await waitForFirstFrame(page);
    await waitForLine(page, lines, "[info] ----------第0天-------------");
    await waitForLine(page, lines, "[info] 体力数据保存成功");
    assert.equal(await storedStrength(page), 19);
    assert.deepEqual(lines.filter((l) => l.includes("DataManager")), []);
    assert.deepEqual(errors, []);
    await ctx.close();
  });
});
