// The game's web build from a first visit: the agreement (tick, agree), the loading screen, the play button,
// a level and the way home, all by clicks on the page; a second visit skips the agreement; disagreeing on a
// page, which cannot quit, says why and offers the agreement again; the agreement, standing still, is drawn
// once and then left on screen until a click changes it. The start itself runs in steps, each a browser task
// of its own under the page's loading screen, and a step that fails tells the player; a new player's content
// is read when they agree.

import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { gamePage, openPage, returningPlayer, waitForFirstFrame, waitForLine } from "./harness.mjs";

const game = gamePage();

// Centres of the controls on the 750 x 1670 design screen (pixels, origin bottom-left), as the first scene and
// the home screen lay them out.
const READ_BOX = { x: 133, y: 375 };
const AGREE = { x: 515, y: 235 };
const DISAGREE = { x: 235, y: 235 };
const READ_AGAIN = { x: 375, y: 655 };
const PLAY = { x: 375, y: 250 };
const STRIP = { x: 288, y: 1531 };

async function click(page, point) {
  const at = await page.evaluate(({ x, y }) => {
    const canvas = document.getElementById("canvas");
    const r = canvas.getBoundingClientRect();
    const scale = Math.min(canvas.width / 750, canvas.height / 1670);
    const offsetX = Math.floor((canvas.width - Math.round(750 * scale)) / 2);
    const offsetY = Math.floor((canvas.height - Math.round(1670 * scale)) / 2);
    return {
      x: r.left + ((x * scale + offsetX) * r.width) / canvas.width,
      y: r.top + ((canvas.height - (y * scale + offsetY)) * r.height) / canvas.height,
    };
  }, point);
  await page.mouse.click(at.x, at.y);
  await page.waitForTimeout(150);
}

describe("the first visit", () => {
  test("agreement, loading, play, a level and back home by clicks; the next visit skips the agreement", async () => {
    const { ctx, page, lines, errors } = await openPage(game.browser);
    await page.goto(game.server.url);
    await waitForFirstFrame(page);
    await waitForLine(page, lines, "[info] ---0");
    await click(page, READ_BOX);
    await click(page, AGREE);
    await waitForLine(page, lines, "[info] AgreePnl--GotoLoading");
    await waitForLine(page, lines, (l) => l.startsWith("[info] LotEscape: game scene registered"));
    await page.waitForTimeout(7000);  // loading, the opening zoom and the board's start delay
    await click(page, PLAY);
    await waitForLine(page, lines, (l) => l.startsWith("[info] 总车数 "));
    await page.waitForTimeout(3000);
    await click(page, STRIP);
    await waitForLine(page, lines, "[info] 跳转回主界面");

    await page.reload();
    lines.length = 0;
    await waitForFirstFrame(page);
    await waitForLine(page, lines, "[info] ---1");
    await waitForLine(page, lines, "[info] AgreePnl--GotoLoading");
    assert.deepEqual(errors, []);
    await ctx.close();
  });

  test("disagreeing on the page says the game cannot start and offers the agreement again", async () => {
    const { ctx, page, lines, errors } = await openPage(game.browser);
    await page.goto(game.server.url);
    await waitForFirstFrame(page);
    await waitForLine(page, lines, "[info] ---0");
    await click(page, DISAGREE);
    await waitForLine(page, lines, "[info] AgreePnl--QuitNotice");
    // The notice covers the agreement: its read box does not answer until the player chooses to read again.
    await click(page, READ_BOX);
    await click(page, AGREE);
    await page.waitForTimeout(300);
    assert.ok(!lines.includes("[info] AgreePnl--GotoLoading"), "the agreement answered under the notice");
    await click(page, READ_AGAIN);
    await waitForLine(page, lines, "[info] AgreePnl--ReadAgain");
    await click(page, READ_BOX);
    await click(page, AGREE);
    await waitForLine(page, lines, "[info] AgreePnl--GotoLoading");
    assert.deepEqual(errors, []);
    await ctx.close();
  });

  test("the agreement standing still sends the GPU nothing until a click changes it", async () => {
    const { ctx, page, lines, errors } = await openPage(game.browser);
    await ctx.addInitScript(() => {
      window.draws = 0;
      const context = WebGL2RenderingContext.prototype, draw = context.drawElementsInstanced;
      context.drawElementsInstanced = function (...args) {
        window.draws += 1;
        return draw.apply(this, args);
      };
    });
    await page.goto(game.server.url);
    await waitForFirstFrame(page);
    await waitForLine(page, lines, "[info] ---0");
    await page.waitForTimeout(500);
    const settled = await page.evaluate(() => window.draws);
    assert.ok(settled > 0, "the agreement was drawn");
    await page.waitForTimeout(1000);
    assert.equal(await page.evaluate(() => window.draws), settled, "a second of the same picture drew again");
    await click(page, READ_BOX);
    assert.ok((await page.evaluate(() => window.draws)) > settled, "the ticked box was not drawn");
    assert.deepEqual(errors, []);
    await ctx.close();
  });
});

describe("the start", () => {
  test("its steps run in browser tasks of their own under the loading screen, then the game's frames show", async () => {
    const { ctx, page, lines, errors } = await openPage(game.browser);
    await returningPlayer(ctx);
    // Each change of the loading bar as the observer hears it: changes made in one task come together.
    await page.addInitScript(() => {
      window.barChanges = [];
      document.addEventListener("DOMContentLoaded", () => {
        const fill = document.getElementById("loading-fill"), loading = document.getElementById("loading");
        new MutationObserver(() =>
          window.barChanges.push({ width: parseFloat(fill.style.width), shown: !loading.classList.contains("hidden") }),
        ).observe(fill, { attributes: true });
      });
    });
    await page.goto(game.server.url);
    await waitForFirstFrame(page);
    const line = await waitForLine(page, lines, (l) => l.startsWith("[info] Web: start steps (ms): "));
    // "name ms", or for a step done in parts "name ms+ms+...".
    const names = (list) => list.split(", ").map((s) => s.replace(/ [\d+]+$/, ""));
    const [before, after] = line.slice("[info] Web: start steps (ms): ".length).split("; after the first frame: ");
    const steps = names(before);
    assert.deepEqual(steps.slice(0, 5), ["context", "font", "font upload", "store", "content"]);
    const lastPicture = steps.lastIndexOf("agreement picture");
    assert.ok(lastPicture > 0 && steps.indexOf("first scene") > lastPicture, line);
    // The font is read a part per task: its metrics file, its layout, then each band of its atlas.
    assert.ok(/, font \d+(\+\d+){3,}, /.test(line), line);
    assert.ok(steps.includes("skin picture") && steps.includes("shader Lit") && steps.at(-1) === "query", line);
    assert.ok(names(after).includes("scenery") && names(after).at(-1) === "menu music", line);
    // The download fills the bar to 70 %, each step before the first frame a share of the rest, each heard apart.
    const stepChanges = (await page.evaluate(() => window.barChanges)).filter((c) => c.width > 70);
    assert.deepEqual(
      stepChanges.map((c) => Math.round(c.width * 100)),
      steps.map((_, i) => Math.round((70 + (30 * (i + 1)) / steps.length) * 100)),
    );
    assert.ok(stepChanges.every((c) => c.shown), "the loading screen went before the last step");
    assert.ok(!(await page.locator("#loading").isVisible()));
    await waitForLine(page, lines, "[info] AgreePnl--GotoLoading");
    assert.deepEqual(errors, []);
    await ctx.close();
  });

  // The packed files with every level record's list of cars broken: the level database no longer parses.
  async function breakContent(page) {
    await page.route("**/*.data", async (route) => {
      const response = await route.fetch();
      const broken = (await response.body()).toString("latin1").replaceAll('"movableObjects": [', '"movableObjects": !');
      await route.fulfill({ status: 200, contentType: "application/octet-stream", body: Buffer.from(broken, "latin1") });
    });
  }

  async function assertLoadFailureShown(page, errors) {
    await page.waitForFunction(() => !document.getElementById("status").classList.contains("hidden"));
    assert.equal(await page.locator("#status").textContent(), "加载失败，请刷新页面");
    assert.ok(!(await page.locator("#loading").isVisible()));
    assert.ok(errors.some((e) => e.startsWith("[error] LotEscape: no usable level database")), errors.join("\n"));
  }

  test("content that cannot be read stops the start at its step, and the page says the game failed to load", async () => {
    const { ctx, page, lines, errors } = await openPage(game.browser);
    await returningPlayer(ctx);
    await breakContent(page);
    await page.goto(game.server.url);
    await assertLoadFailureShown(page, errors);
    await waitForLine(page, lines, '[error] Web: the start failed at its step "content"');
    assert.equal(await page.evaluate(() => window.firstFrameMs), undefined, "a frame ran after the failed step");
    await ctx.close();
  });

  test("a new player's page reads the content when they agree, and says so when it cannot", async () => {
    const { ctx, page, lines, errors } = await openPage(game.browser);
    await breakContent(page);
    await page.goto(game.server.url);
    await waitForFirstFrame(page);
    await waitForLine(page, lines, "[info] ---0");
    assert.deepEqual(errors, [], "the agreement opens without the content");
    await click(page, READ_BOX);
    await click(page, AGREE);
    await assertLoadFailureShown(page, errors);
    await waitForLine(page, lines, "[error] Web: the game's content could not be read");
    await ctx.close();
  });
});
