// The game as a phone installs it: a valid manifest whose icons exist; a service worker that keeps the build,
// so with the network cut a reload still opens the game and a level is won by touch; a new build taken whole
// on the next launch; a broken file in the cache fetched again; a store that refuses to keep progress told
// once while the game plays on. The build is served from a copy, so a test can make a "new build" of it.

import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { cp, mkdtemp, readFile, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { launchBrowser, openPage, returningPlayer, serve, waitForFirstFrame, webBuild } from "./harness.mjs";
import { query, startRun, waitForState, winLevel } from "./play.mjs";

const phone = { viewport: { width: 360, height: 800 }, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
const at = {};

before(async () => {
  at.folder = await mkdtemp(join(tmpdir(), "lotescape-site-"));
  await cp(join(webBuild, "app"), at.folder, { recursive: true });
  at.server = await serve(at.folder);
  at.browser = await launchBrowser();
});
after(async () => {
  await at.browser?.close();
  await at.server?.close();
  if (at.folder) await rm(at.folder, { recursive: true, force: true });
});

// The page once its worker controls it (the first visit installs it; it claims the page when active).
async function controlled(page) {
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
}

describe("the installable game", () => {
  test("the manifest is valid and every icon it names is a PNG of its size", async () => {
    const { ctx, page, errors } = await openPage(at.browser, phone);
    await page.goto(at.server.url);
    const href = await page.evaluate(() => document.querySelector('link[rel="manifest"]').href);
    const manifest = await page.evaluate(async (url) => (await fetch(url)).json(), href);
    assert.equal(manifest.name, "挪车出库");
    assert.equal(manifest.display, "fullscreen");
    assert.equal(manifest.orientation, "portrait");
    assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
    assert.match(manifest.background_color, /^#[0-9a-f]{6}$/);
    const purposes = new Set(manifest.icons.map((i) => `${i.sizes} ${i.purpose}`));
    for (const need of ["192x192 any", "512x512 any", "192x192 maskable", "512x512 maskable"])
      assert.ok(purposes.has(need), `no ${need} icon`);
    for (const icon of manifest.icons) {
      const size = await page.evaluate(async (url) => {
        const image = new Image();
        image.src = url;
        await image.decode();
        return `${image.naturalWidth}x${image.naturalHeight}`;
      }, new URL(icon.src, href).href);
      assert.equal(size, icon.sizes, icon.src);
    }
    assert.deepEqual(errors, []);
    await ctx.close();
  });

  test("registered, the worker keeps the game: offline a reload opens it and a finger wins a level", async () => {
    const { ctx, page, errors } = await openPage(at.browser, phone);
    await returningPlayer(ctx);
    await page.goto(at.server.url);
    await waitForFirstFrame(page);
    await controlled(page);
    await ctx.setOffline(true);
    await page.reload();
    await waitForFirstFrame(page);
    const cdp = await ctx.newCDPSession(page);
    await startRun(page);
    await winLevel(cdp, page, 0);
    assert.deepEqual(errors, []);
    at.offlineContext = ctx;
  });

  test("a broken file in the cache is fetched again", async () => {
    const ctx = at.offlineContext;
    await ctx.setOffline(false);
    const page = await ctx.newPage();
    await page.goto(at.server.url);
    await waitForFirstFrame(page);
    const wasm = await page.evaluate(() => performance.getEntriesByType("resource").map((e) => e.name).find((n) => n.endsWith(".wasm")));
    await page.evaluate(async (url) => {
      const name = (await caches.keys()).find((n) => n.startsWith("lotescape-"));
      await (await caches.open(name)).put(url, new Response("broken"));
    }, wasm);
    await page.reload();
    await waitForFirstFrame(page);
    const bytes = await page.evaluate(async (url) => {
      const name = (await caches.keys()).find((n) => n.startsWith("lotescape-"));
      return (await (await (await caches.open(name)).match(url)).arrayBuffer()).byteLength;
    }, wasm);
    assert.ok(bytes > 100000, `the cache holds the whole file again (${bytes} bytes)`);
    await page.close();
  });

  test("a new build is taken whole on the next launch", async () => {
    const ctx = at.offlineContext;
    // A new build: another page (a marker in it) and a worker naming it with its own hash.
    const page = join(at.folder, "index.html");
    const html = (await readFile(page, "utf8")).replace("<title>", "<title data-build=\"next\">");
    await writeFile(page, html);
    await rm(`${page}.gz`, { force: true });
    await rm(`${page}.br`, { force: true });
    const worker = join(at.folder, "sw.js");
    const bytes = Buffer.byteLength(html);
    await writeFile(worker, (await readFile(worker, "utf8"))
      .replace(/const build = "[0-9a-f]+"/, 'const build = "0000000next0"')
      .replace(/\["index\.html", \d+\]/, `["index.html", ${bytes}]`));
    await rm(`${worker}.gz`, { force: true });
    await rm(`${worker}.br`, { force: true });

    // Still open: the old build, whole. Then every page closes and the game is launched again.
    const old = await ctx.newPage();
    await old.goto(at.server.url);
    await waitForFirstFrame(old);
    assert.equal(await old.evaluate(() => document.querySelector("title").dataset.build), undefined);
    // The new worker fills its cache and waits while a page of the old build is open.
    await old.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    await old.waitForFunction(async () => (await navigator.serviceWorker.getRegistration()).waiting !== null);
    assert.equal(await old.evaluate(() => document.querySelector("title").dataset.build), undefined);
    for (const p of ctx.pages()) await p.close();
    let seen;
    for (let attempt = 0; attempt < 10 && seen !== "next"; ++attempt) {
      const launch = await ctx.newPage();
      await launch.goto(at.server.url);
      seen = await launch.evaluate(() => document.querySelector("title").dataset.build);
      if (seen === "next") {
        await waitForFirstFrame(launch);
        const caches = await launch.evaluate(() => caches.keys());
        assert.deepEqual(caches, ["lotescape-0000000next0"], "the old build's cache is gone");
      }
      await launch.close();
    }
    assert.equal(seen, "next", "the next launch did not take the new build");
    await ctx.close();
  });

  test("a store that refuses to keep progress is told once, and the game plays on", async () => {
    const { ctx, page, errors } = await openPage(at.browser, phone);
    await returningPlayer(ctx);
    await ctx.addInitScript(() => {
      Storage.prototype.setItem = function () {
        throw new DOMException("the quota is full", "QuotaExceededError");
      };
    });
    await page.goto(at.server.url);
    const note = page.locator("#storage-note");
    await note.waitFor({ state: "visible", timeout: 20000 });
    await waitForFirstFrame(page);
    await note.waitFor({ state: "hidden", timeout: 10000 });
    await startRun(page);
    await waitForState(page, (s) => s.move !== null, "the game does not play on");
    assert.ok(!(await note.isVisible()), "told again");
    // The log says why once, as the player hears it once, however many writes fail after.
    assert.equal(errors.length, 1, errors.join("\n"));
    assert.ok(errors[0].includes("Prefs: cannot write"), errors[0]);
    await ctx.close();
  });
});
