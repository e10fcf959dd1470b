// The game's web build in a real browser: the showcase (index.html?showcase) draws a picture, its buttons answer
// a mouse click and a tap, and nothing is logged as an error on the way. The game itself, on a phone-sized
// page: a finger starts the main run and drags the cars of its first level out until the level is won and the
// next one comes; the coins the leaving cars brought are in the game's store in localStorage and still there
// after the page is loaded again. The page tells where the cars are through Module.lotescapeQuery()
// (app/WebQuery.h); everything the game does comes from touch events.

import { describe, test } from "node:test";
import assert from "node:assert/strict";
import {
  gamePage, gameToPage, openPage, returningPlayer, screenshotStats, waitForFirstFrame, waitForLine,
} from "./harness.mjs";
import { query, startRun, waitForState, winLevel } from "./play.mjs";

const game = gamePage();

// The showcase logs each button's rectangle on its game screen (pixels, origin bottom-left); this gives the
// button's centre in page (CSS) pixels.
async function buttonCentre(page, lines, name) {
  const pattern = new RegExp(`^\\[info\\] Showcase: button ${name} at (-?\\d+), (-?\\d+) to (-?\\d+), (-?\\d+)$`);
  const [x0, y0, x1, y1] = pattern.exec(await waitForLine(page, lines, (l) => pattern.test(l))).slice(1).map(Number);
  return gameToPage(page, { x: (x0 + x1) / 2, y: (y0 + y1) / 2 });
}

async function canvasClip(page) {
  return page.evaluate(() => {
    const r = document.getElementById("canvas").getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height };
  });
}

describe("the showcase in the browser", () => {
  test("draws a picture and its buttons answer a mouse click, with no error", async () => {
    const { ctx, page, lines, errors } = await openPage(game.browser, { viewport: { width: 450, height: 1000 } });
    await page.goto(game.server.url + "?showcase");
    await waitForFirstFrame(page);
    const centre = await buttonCentre(page, lines, "hit");
    await page.waitForTimeout(300);

    // Cars, obstacles, the lot, roads and texts: many colours, none of them covering most of the picture.
    const stats = await screenshotStats(page, await canvasClip(page));
    assert.ok(stats.colours > 200 && stats.offDominant > 0.3, `a flat picture: ${JSON.stringify(stats)}`);

    await page.mouse.click(centre.x, centre.y);
    await waitForLine(page, lines, "[info] Showcase: button hit clicked");
    // The same press, 200 CSS pixels higher, is on the lot: no button.
    await page.mouse.click(centre.x, centre.y - 200);
    await page.waitForTimeout(200);
    assert.equal(lines.filter((l) => l.endsWith(" clicked")).length, 1);
    assert.deepEqual(errors, []);
    await ctx.close();
  });

  test("a tap on a phone presses a button", async () => {
    const { ctx, page, lines, errors } = await openPage(game.browser, {
      viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
    });
    await page.goto(game.server.url + "?showcase");
    await waitForFirstFrame(page);
    const centre = await buttonCentre(page, lines, "grey");
    await page.touchscreen.tap(centre.x, centre.y);
    await waitForLine(page, lines, "[info] Showcase: button grey clicked");
    assert.deepEqual(errors, []);
    await ctx.close();
  });
});

describe("the game in the browser", () => {
  test("a finger wins the first level, and its coins stay in the store across a reload", async () => {
    // A phone's page at one device pixel per CSS pixel: the software rasteriser draws few enough pixels for
    // the game to run at a playable rate.
    const { ctx, page, errors } = await openPage(game.browser, {
      viewport: { width: 360, height: 800 }, deviceScaleFactor: 1, isMobile: true, hasTouch: true,
    });
    await returningPlayer(ctx);
    const messages = [];
    page.on("console", (message) => messages.push(message.text()));
    const cdp = await ctx.newCDPSession(page);
    await page.goto(game.server.url);
    await waitForFirstFrame(page);
    const start = await query(page);
    assert.equal(start.coins, 0, "a fresh store has no coins");

    await startRun(page);

    await winLevel(cdp, page, 0);
    await waitForState(page, (s) => s.coins > 0, "the level brought no coins");
    // Each console call costs the browser time: a move's info lines, written in one frame, come as one message.
    assert.ok(
      messages.some((m) => m.includes("[info] before 减步数---步数==") && m.includes("[info] after 减步数---步数==")),
      "a move's info lines came as separate console messages",
    );
    // The last coins may still be on their way to the counter; the store writes at the end of a frame.
    await page.waitForTimeout(1000);
    const { coins } = await query(page);
    const stored = JSON.parse(await page.evaluate(() => localStorage.getItem("lotescape.prefs")));
    assert.ok(Object.values(stored.typed).some((v) => v.int === coins), `no ${coins} coins in ${JSON.stringify(stored)}`);

    await page.reload();
    await waitForFirstFrame(page);
    assert.equal((await query(page)).coins, coins, "the coins after a reload");
    assert.deepEqual(errors, []);
    await ctx.close();
  });
});
