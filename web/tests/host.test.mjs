// The web host: the page's own JavaScript answers the game's host calls by callback name. Driven through the
// host probe (the bridge on the page's host, no game scene): a video watched to the end grants the reward, one
// given up early grants nothing. The game itself starts the host with its three calls in order.

import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { join } from "node:path";
import { launchBrowser, openPage, serve, waitForFirstFrame, waitForLine, webBuild } from "./harness.mjs";

let server;
let browser;

before(async () => {
  server = await serve(webBuild);
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

async function askForVideo(page, lines) {
  const asked = lines.filter((l) => l === "[info] hostprobe: video asked").length;
  await page.keyboard.press("KeyV");
  await waitForLine(page, lines, (l) => lines.filter((m) => m === "[info] hostprobe: video asked").length > asked);
  await page.locator("#ad-video").waitFor({ state: "visible" });
}

describe("the page's host", () => {
  test("a video watched to the end grants once, one given up early grants nothing", async () => {
    const { ctx, page, lines, errors } = await openPage(browser);
    await page.goto(server.url + "web-host-probe/");
    await waitForFirstFrame(page);
    await page.locator("#canvas").focus();

    await askForVideo(page, lines);
    assert.equal(await page.locator("#ad-close").isVisible(), false, "no close button during the countdown");
    await page.locator("#ad-giveup").click();
    await page.locator("#ad-video").waitFor({ state: "hidden" });
    await page.waitForTimeout(300);
    assert.equal(lines.filter((l) => l.startsWith("[info] hostprobe: reward granted")).length, 0);

    await page.locator("#canvas").focus();
    await askForVideo(page, lines);
    await page.locator("#ad-close").waitFor({ state: "visible", timeout: 8000 });
    assert.equal(await page.locator("#ad-giveup").isVisible(), false);
    await page.locator("#ad-close").click();
    await waitForLine(page, lines, "[info] hostprobe: reward granted 1");
    await page.waitForTimeout(300);
    assert.equal(lines.filter((l) => l.startsWith("[info] hostprobe: reward granted")).length, 1);
    assert.deepEqual(errors, []);
    await ctx.close();
  });

  test("the game starts the host with init, PassAgree and Login in that order", async () => {
    const { ctx, page, lines, errors } = await openPage(browser);
    await page.goto(server.url + "app/");
    await waitForFirstFrame(page);
    await waitForLine(page, lines, "[host] Login");
    const calls = lines.filter((l) => l.startsWith("[host] "));
    assert.deepEqual(calls.slice(0, 3), ["[host] init", "[host] PassAgree", "[host] Login"]);
    assert.deepEqual(errors, []);
    await ctx.close();
  });
});

describe("the page's banner and share", () => {
  test("the banner shows on one line in the game's strip, takes its taps and hides when asked", async () => {
    const { ctx, page, errors } = await openPage(browser);
    await page.goto(server.url + "web-host-probe/");
    await waitForFirstFrame(page);
    await page.locator("#canvas").focus();
    await page.waitForTimeout(300);
    assert.equal(await page.locator("#ad-banner").isVisible(), false, "a banner nobody asked for");
    await page.keyboard.press("KeyB");
    await page.locator("#ad-banner").waitFor({ state: "visible" });
    const strip = await page.evaluate(() => {
      const banner = document.getElementById("ad-banner");
      const box = banner.getBoundingClientRect();
      const canvas = document.getElementById("canvas").getBoundingClientRect();
      const top = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
      return {
        height: box.height, bottom: box.bottom, width: box.width, canvasHeight: canvas.height,
        canvasBottom: canvas.bottom, canvasWidth: canvas.width, oneLine: banner.scrollHeight <= banner.clientHeight + 1,
        takesTaps: top === banner,
      };
    });
    assert.ok(Math.abs(strip.height - (strip.canvasHeight * 64) / 1670) < 1, JSON.stringify(strip));
    assert.ok(Math.abs(strip.bottom - strip.canvasBottom) < 1 && Math.abs(strip.width - strip.canvasWidth) < 1);
    assert.ok(strip.oneLine, "the banner's text wraps");
    assert.ok(strip.takesTaps, "a tap on the banner reaches what lies under it");
    await page.waitForTimeout(500);
    await page.keyboard.press("KeyH");
    await page.locator("#ad-banner").waitFor({ state: "hidden", timeout: 2000 });
    assert.deepEqual(errors, []);
    await ctx.close();
  });

  for (const sheet of [true, false]) {
    test(`a share goes to the ${sheet ? "browser's share sheet" : "clipboard, with a note"}`, async () => {
      const { ctx, page, lines, errors } = await openPage(browser);
      // The page's browser may lack either: both are stood in for, and record what they were given.
      await page.addInitScript((withSheet) => {
        window.sharedWith = [];
        Object.defineProperty(navigator, "share", {
          value: withSheet ? async (data) => void window.sharedWith.push(data.url) : undefined,
        });
        Object.defineProperty(navigator, "clipboard", {
          value: { writeText: async (text) => void window.sharedWith.push(text) },
        });
      }, sheet);
      await page.goto(server.url + "web-host-probe/");
      await waitForFirstFrame(page);
      await page.locator("#canvas").focus();
      await page.keyboard.press("KeyS");
      await waitForLine(page, lines, sheet ? "[host] shared" : "[host] address copied");
      assert.deepEqual(await page.evaluate(() => window.sharedWith), [page.url()]);
      assert.equal(await page.locator("#share-toast").isVisible(), !sheet);
      assert.deepEqual(errors, []);
      await ctx.close();
    });
  }
});
