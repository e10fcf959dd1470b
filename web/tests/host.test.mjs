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
