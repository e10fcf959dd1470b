// The game's web build in a real browser: the showcase (index.html?showcase) draws a picture, its buttons answer
// a mouse click and a tap, and nothing is logged as an error on the way.

import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { join } from "node:path";
import {
  launchBrowser, openPage, screenshotStats, serve, waitForFirstFrame, waitForLine, webBuild,
} from "./harness.mjs";

let server;
let browser;

before(async () => {
  server = await serve(join(webBuild, "app"));
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

// The showcase logs each button's rectangle on its game screen (pixels, origin bottom-left); this gives the
// button's centre in page (CSS) pixels.
async function buttonCentre(page, lines, name) {
  const pattern = new RegExp(`^\\[info\\] Showcase: button ${name} at (-?\\d+), (-?\\d+) to (-?\\d+), (-?\\d+)$`);
  const [x0, y0, x1, y1] = pattern.exec(await waitForLine(page, lines, (l) => pattern.test(l))).slice(1).map(Number);
  return page.evaluate(
    ({ x, y }) => {
      const canvas = document.getElementById("canvas");
      const r = canvas.getBoundingClientRect();
      // The game screen is the 750 x 1670 design fitted into the drawing buffer, centred.
      const scale = Math.min(canvas.width / 750, canvas.height / 1670);
      const offsetX = Math.floor((canvas.width - Math.round(750 * scale)) / 2);
      const offsetY = Math.floor((canvas.height - Math.round(1670 * scale)) / 2);
      return {
        x: r.left + ((x + offsetX) * r.width) / canvas.width,
        y: r.top + ((canvas.height - (y + offsetY)) * r.height) / canvas.height,
      };
    },
    { x: (x0 + x1) / 2, y: (y0 + y1) / 2 },
  );
}

async function canvasClip(page) {
  return page.evaluate(() => {
    const r = document.getElementById("canvas").getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height };
  });
}

describe("the showcase in the browser", () => {
  test("draws a picture and its buttons answer a mouse click, with no error", async () => {
    const { ctx, page, lines, errors } = await openPage(browser, { viewport: { width: 450, height: 1000 } });
    await page.goto(server.url + "?showcase");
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
    const { ctx, page, lines, errors } = await openPage(browser, {
      viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
    });
    await page.goto(server.url + "?showcase");
    await waitForFirstFrame(page);
    const centre = await buttonCentre(page, lines, "grey");
    await page.touchscreen.tap(centre.x, centre.y);
    await waitForLine(page, lines, "[info] Showcase: button grey clicked");
    assert.deepEqual(errors, []);
    await ctx.close();
  });
});
