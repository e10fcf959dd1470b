// What the browser tests and the benchmark share: a static server for a build folder on the loopback address,
// the system's Chromium driven headless, and a page whose console is recorded from its first line.

import { execFileSync } from "node:child_process";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { after, before } from "node:test";
import { chromium } from "playwright-core";

export const repoRoot = resolve(fileURLToPath(new URL("../..", import.meta.url)));
// The web preset's output; LOTESCAPE_WEB_BUILD points elsewhere (a helper's own build folder, CI's).
export const webBuild = resolve(process.env.LOTESCAPE_WEB_BUILD || join(repoRoot, "build/web"));

// The play command's own server: pre-compressed files and cache headers as a player gets them.
import { serve } from "../serve.mjs";
export { serve };

export function chromiumPath() {
  return process.env.CHROMIUM || execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
}

// `extraArgs` adds Chromium switches (the benchmark lifts the frame-rate cap).
export function launchBrowser(extraArgs = []) {
  return chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    // No GPU here: WebGL 2 runs on the software rasteriser, which Chromium only offers when asked.
    args: ["--enable-unsafe-swiftshader", "--ignore-gpu-blocklist", "--disable-quic", ...extraArgs],
  });
}

// A page that keeps every console line and page error. `context` takes Playwright's context options
// (viewport, deviceScaleFactor, hasTouch, ...).
export async function openPage(browser, context = {}) {
  const ctx = await browser.newContext({ viewport: { width: 450, height: 1000 }, ...context });
  const page = await ctx.newPage();
  const lines = [];
  const errors = [];
  page.on("console", (message) => {
    // The game sends a frame's info lines as one message: keep them as the lines they are.
    lines.push(...message.text().split("\n"));
    if (message.type() === "error") errors.push(message.text());
  });
  page.on("pageerror", (error) => errors.push(`page error: ${error.message}`));
  page.on("requestfailed", (request) => errors.push(`request failed: ${request.url()}`));
  return { ctx, page, lines, errors };
}

// A player who agreed to the user agreement on an earlier visit: the page's store holds that, and the stored
// whole numbers of `values` ({key: number}), before the game first reads it (and keeps whatever the game
// stored itself across reloads).
export async function storedPlayer(ctx, values = {}) {
  await ctx.addInitScript((extra) => {
    if (localStorage.getItem("lotescape.prefs") === null) {
      const plain = { isAgree: { int: 1 } };
      for (const [key, value] of Object.entries(extra)) plain[key] = { int: value };
      localStorage.setItem("lotescape.prefs", JSON.stringify({ version: 1, plain, typed: {} }));
    }
  }, values);
}

// A returning player, who also finished the first level's tutorial.
export const returningPlayer = (ctx) => storedPlayer(ctx, { DragCarTutorial: 1 });

// Waits until some console line satisfies `test` (a string is a whole-line match); returns that line.
export async function waitForLine(page, lines, test, timeout = 20000) {
  const matches = typeof test === "string" ? (line) => line === test : test;
  const deadline = Date.now() + timeout;
  for (;;) {
    const line = lines.find(matches);
    if (line !== undefined) return line;
    if (Date.now() > deadline) throw new Error(`no console line matched ${test} within ${timeout} ms; got:\n${lines.join("\n")}`);
    await page.waitForTimeout(25);
  }
}

export async function waitForFirstFrame(page, timeout = 30000) {
  await page.waitForFunction(() => window.firstFrameMs !== undefined, null, { timeout });
}

// A point of the game screen (its pixels, origin bottom-left) in page (CSS) pixels.
export async function gameToPage(page, point) {
  return page.evaluate(({ x, y }) => {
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
  }, point);
}

// Screenshot of the page (or of `clip`), decoded by the browser itself: how many pixels there are and the share of
// them that differ from the most common colour (0 for a flat picture).
export async function screenshotStats(page, clip) {
  const png = await page.screenshot({ clip });
  return page.evaluate(async (base64) => {
    const image = new Image();
    image.src = `data:image/png;base64,${base64}`;
    await image.decode();
    const canvas = document.createElement("canvas");
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const data = context.getImageData(0, 0, image.width, image.height).data;
    const counts = new Map();
    for (let i = 0; i < data.length; i += 4) {
      const key = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
      counts.set(key, (counts.get(key) || 0) + 1);
    }
    const pixels = data.length / 4;
    return { pixels, colours: counts.size, offDominant: 1 - Math.max(...counts.values()) / pixels };
  }, png.toString("base64"));
}

// The game's page served from the web build and one browser, for all the tests of a file: started before them
// and closed after them. The fields are set once the tests run.
export function gamePage(folder = "app") {
  const fixture = { server: null, browser: null };
  before(async () => {
    fixture.server = await serve(join(webBuild, folder));
    fixture.browser = await launchBrowser();
  });
  after(async () => {
    await fixture.browser?.close();
    await fixture.server?.close();
  });
  return fixture;
}
