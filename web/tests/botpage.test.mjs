// The page bot (`?bot=largest`, the web benchmark's run) lives on its own test page: the player's page has no bot
// and no Asyncify, says so when asked for the bot and opens the game; the test page starts the bot's run.

import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { readFile } from "node:fs/promises";
import { join } from "node:path";
import { gamePage, openPage, waitForFirstFrame, waitForLine, webBuild } from "./harness.mjs";

const REFUSAL = "[error] LotEscape: this page has no bot; ?bot=largest runs on the bot's test page (target lotescape_bot)";

describe("the player's page", () => {
  const game = gamePage();

  test("refuses ?bot=largest in its log and opens the game instead", async () => {
    const { ctx, page, lines, errors } = await openPage(game.browser);
    await page.goto(`${game.server.url}?bot=largest`);
    await waitForFirstFrame(page);
    await waitForLine(page, lines, REFUSAL);
    await waitForLine(page, lines, "[info] ---0");  // the first scene, as without the query
    assert.equal(await page.evaluate(() => window.botRun), undefined);
    assert.deepEqual(errors, [REFUSAL]);
    await ctx.close();
  });

  test("its program carries no Asyncify", async () => {
    const page = await readFile(join(webBuild, "app/index.html"), "utf8");
    const script = /"lotescape\.js": "([^"]+)"/.exec(page)[1];
    const program = await readFile(join(webBuild, "app", script), "utf8");
    assert.ok(!program.includes("Asyncify"), `${script} holds Asyncify`);
  });
});

describe("the bot's test page", () => {
  const bot = gamePage("app-bot");

  test("?bot=largest starts the bot: past the start stage's awaited frames it opens the largest level", async () => {
    const { ctx, page, lines, errors } = await openPage(bot.browser);
    await page.goto(`${bot.server.url}?bot=largest`);
    // Each of the start stage's 180 frames waits for an animation frame (Asyncify): the level opens after them.
    await waitForLine(page, lines, (line) => line.startsWith("[info] 总车数 "), 60000);
    assert.equal(await page.evaluate(() => window.botRun?.state), "loading");
    assert.deepEqual(errors, []);
    await ctx.close();
  });
});
