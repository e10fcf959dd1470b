// The web platform through a real browser, with the probe program (web/probe): how mouse, touch and keys reach
// the engine's input, how the canvas follows the window, the page's loading text and arguments, and the
// preference store in localStorage.

import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { join } from "node:path";
import { launchBrowser, openPage, serve, waitForFirstFrame, waitForLine, webBuild } from "./harness.mjs";

let server;
let browser;

before(async () => {
  server = await serve(join(webBuild, "web-probe"));
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

// Opens the probe and waits for its first frame; `errors` must stay empty for the whole test.
async function openProbe(context = {}, query = "") {
  const opened = await openPage(browser, context);
  await opened.page.goto(server.url + query);
  await waitForFirstFrame(opened.page);
  return opened;
}

async function canvasBox(page) {
  return page.evaluate(() => {
    const c = document.getElementById("canvas");
    const r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height, fbWidth: c.width, fbHeight: c.height };
  });
}

// The game screen inside the drawing buffer: the 750 x 1670 design as large as fits, centred.
function letterbox(fbWidth, fbHeight) {
  const scale = Math.min(fbWidth / 750, fbHeight / 1670);
  const width = Math.min(Math.round(750 * scale), fbWidth);
  const height = Math.min(Math.round(1670 * scale), fbHeight);
  return { x: Math.floor((fbWidth - width) / 2), y: Math.floor((fbHeight - height) / 2), width, height };
}

// Where a point of the page (CSS pixels) lands on the game screen (its pixels, origin bottom-left).
function toScreen(box, x, y) {
  const lb = letterbox(box.fbWidth, box.fbHeight);
  const sx = box.fbWidth / box.width;
  const sy = box.fbHeight / box.height;
  return [(x - box.left) * sx - lb.x, box.fbHeight - (y - box.top) * sy - lb.y];
}

const INFO = "[info] probe: ";

// Pointer lines logged since `from`, as [phase, x, y].
function pointerEvents(lines, from = 0) {
  return lines
    .slice(from)
    .filter((l) => l.startsWith(INFO + "pointer "))
    .map((l) => {
      const [phase, x, y] = l.slice((INFO + "pointer ").length).split(" ");
      return [phase, +x, +y];
    });
}

// Phases in order, positions within a pixel (the browser reports whole CSS pixels; scaling rounds).
function assertEvents(actual, expected) {
  assert.deepEqual(actual.map((e) => e[0]), expected.map((e) => e[0]), JSON.stringify(actual));
  actual.forEach((e, i) => {
    const near = Math.abs(e[1] - expected[i][1]) <= 1 && Math.abs(e[2] - expected[i][2]) <= 1;
    assert.ok(near, `event ${i}: ${JSON.stringify(e)} is not at ${JSON.stringify(expected[i])}`);
  });
}

async function settle(page) {
  // Two animation frames: events queued now are read by the next frame's input stage.
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
}

describe("canvas and page", () => {
  test("the drawing buffer is the portrait box times devicePixelRatio, centred, and follows the window", async () => {
    const cases = [
      // viewport, scale, expected CSS box (width, height)
      { viewport: { width: 450, height: 1000 }, scale: 2, css: [1000 * 750 / 1670, 1000] },
      { viewport: { width: 1200, height: 800 }, scale: 1, css: [800 * 750 / 1670, 800] },
      // narrower than the layout: the whole screen
      { viewport: { width: 360, height: 900 }, scale: 3, css: [360, 900] },
    ];
    for (const c of cases) {
      const { ctx, page, lines, errors } = await openProbe({ viewport: c.viewport, deviceScaleFactor: c.scale });
      const box = await canvasBox(page);
      assert.ok(Math.abs(box.width - c.css[0]) < 0.5 && Math.abs(box.height - c.css[1]) < 0.5, JSON.stringify(box));
      assert.ok(Math.abs(box.left - (c.viewport.width - box.width) / 2) < 0.5, "centred");
      assert.equal(box.fbWidth, Math.round(box.width * c.scale));
      assert.equal(box.fbHeight, Math.round(box.height * c.scale));
      const lb = letterbox(box.fbWidth, box.fbHeight);
      await waitForLine(page, lines, `${INFO}screen ${lb.width} ${lb.height}`);
      const scroll = await page.evaluate(() => [document.documentElement.scrollWidth, document.documentElement.scrollHeight]);
      assert.deepEqual(scroll, [c.viewport.width, c.viewport.height], "no scrollbars");
      assert.deepEqual(errors, []);
      await ctx.close();
    }

    const { ctx, page, lines, errors } = await openProbe({ viewport: { width: 450, height: 1000 }, deviceScaleFactor: 1 });
    await page.setViewportSize({ width: 1000, height: 600 });
    const lb = letterbox(Math.round((600 * 750) / 1670), 600);
    await waitForLine(page, lines, `${INFO}screen ${lb.width} ${lb.height}`);
    const box = await canvasBox(page);
    assert.deepEqual([box.fbWidth, box.fbHeight], [Math.round((600 * 750) / 1670), 600]);
    // Narrower than the design: the canvas takes the whole window, the game screen has bars above and below.
    await page.setViewportSize({ width: 300, height: 900 });
    await waitForLine(page, lines, `${INFO}screen 300 668`);
    assert.deepEqual(errors, []);
    await ctx.close();
  });

  test("the drawn loading screen shows until the first frame, and the query string becomes arguments", async () => {
    const { ctx, page, lines, errors } = await openPage(browser);
    let release;
    const held = new Promise((done) => (release = done));
    await page.route("**/web_probe.wasm", async (route) => {
      await held;
      await route.continue();
    });
    await page.goto(server.url + "?showcase&level=3");
    const loading = page.locator("#loading");
    assert.match(await loading.textContent(), /挪车出库/);
    assert.ok(await loading.isVisible());
    release();
    await waitForFirstFrame(page);
    assert.ok(!(await loading.isVisible()));
    await waitForLine(page, lines, `${INFO}args --showcase --level=3`);
    assert.deepEqual(errors, []);
    await ctx.close();
  });
  test("without WebGL 2 the page tells the player, and the log says why", async () => {
    const { ctx, page, lines, errors } = await openPage(browser);
    await page.addInitScript(() => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
        return type === "webgl2" ? null : getContext.call(this, type, ...rest);
      };
    });
    await page.goto(server.url);
    await page.waitForFunction(() => document.getElementById("status").textContent.includes("WebGL 2"));
    assert.ok(await page.locator("#status").isVisible());
    assert.deepEqual(errors, ["[error] Web: this browser offers no WebGL 2 context; the game cannot draw"]);
    assert.ok(!lines.some((l) => l.startsWith(INFO + "launch")), "the program stopped");
    await ctx.close();
  });
});

describe("input", () => {
  test("mouse: the left button is the pointer, in game-screen pixels with y up; a drag may end outside", async () => {
    const { ctx, page, lines, errors } = await openProbe({ viewport: { width: 450, height: 1000 }, deviceScaleFactor: 2 });
    const box = await canvasBox(page);
    const at = (x, y) => toScreen(box, x, y);

    let mark = lines.length;
    await page.mouse.move(100, 200); // hovering is not input
    await settle(page);
    await page.mouse.down();
    await settle(page);
    await page.mouse.move(150, 250);
    await settle(page);
    await page.mouse.move(449, 990);
    await settle(page);
    await page.mouse.move(600, 1200); // outside the canvas and the page
    await settle(page);
    await page.mouse.up();
    await settle(page);
    assertEvents(pointerEvents(lines, mark), [
      ["down", ...at(100, 200)],
      ["move", ...at(150, 250)],
      ["move", ...at(449, 990)],
      ["move", ...at(600, 1200)],
      ["up", ...at(600, 1200)],
    ]);

    // Right button: not the pointer. A release lost with the focus still ends the press.
    mark = lines.length;
    await page.mouse.click(200, 300, { button: "right" });
    await page.mouse.move(210, 310);
    await page.mouse.down();
    await settle(page);
    await page.evaluate(() => window.dispatchEvent(new Event("blur")));
    await settle(page);
    assertEvents(pointerEvents(lines, mark), [["down", ...at(210, 310)], ["up", ...at(210, 310)]]);
    await page.mouse.up();
    await settle(page);
    assert.equal(pointerEvents(lines, mark).length, 2, "the late release is not a second up");
    assert.deepEqual(errors, []);
    await ctx.close();
  });

  test("mouse: a press on the bars around the game screen is not a press", async () => {
    // 300 x 900: the canvas is the whole window, the game screen 300 x 668 in the middle.
    const { ctx, page, lines, errors } = await openProbe({ viewport: { width: 300, height: 900 }, deviceScaleFactor: 1 });
    const box = await canvasBox(page);
    const mark = lines.length;
    await page.mouse.click(150, 50);
    await page.mouse.click(150, 880);
    await settle(page);
    assert.deepEqual(pointerEvents(lines, mark), []);
    await page.mouse.click(150, 450);
    await settle(page);
    assertEvents(pointerEvents(lines, mark), [["down", ...toScreen(box, 150, 450)], ["up", ...toScreen(box, 150, 450)]]);
    assert.deepEqual(errors, []);
    await ctx.close();
  });

  test("touch: the first finger is the pointer, other fingers are ignored, and the page keeps none", async () => {
    const { ctx, page, lines, errors } = await openProbe({
      viewport: { width: 400, height: 890 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true,
    });
    const box = await canvasBox(page);
    const fb = (x, y) => toScreen(box, x, y);
    await page.evaluate(() => {
      window.touchesKept = [];
      for (const type of ["touchstart", "touchmove", "touchend"])
        document.addEventListener(type, (e) => window.touchesKept.push(!e.defaultPrevented));
    });
    const cdp = await ctx.newCDPSession(page);
    const touch = (type, touchPoints) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints });

    const mark = lines.length;
    await touch("touchStart", [{ x: 100, y: 200, id: 1 }]);
    await settle(page);
    await touch("touchStart", [{ x: 100, y: 200, id: 1 }, { x: 300, y: 600, id: 2 }]);
    await touch("touchMove", [{ x: 100, y: 200, id: 1 }, { x: 320, y: 650, id: 2 }]);
    await settle(page);
    await touch("touchMove", [{ x: 120, y: 260, id: 1 }, { x: 320, y: 650, id: 2 }]);
    await settle(page);
    await touch("touchEnd", [{ x: 120, y: 260, id: 1 }]);
    await touch("touchEnd", []);
    await settle(page);
    assertEvents(pointerEvents(lines, mark), [
      ["down", ...fb(100, 200)],
      ["move", ...fb(120, 260)],
      ["up", ...fb(120, 260)],
    ]);

    // A finger that stays: a new first finger after the first one lifted is the pointer again.
    const again = lines.length;
    await page.touchscreen.tap(200, 400);
    await settle(page);
    assertEvents(pointerEvents(lines, again), [["down", ...fb(200, 400)], ["up", ...fb(200, 400)]]);

    const kept = await page.evaluate(() => window.touchesKept);
    assert.ok(kept.length >= 6 && kept.every((k) => !k), `every touch is claimed: ${kept}`);
    assert.deepEqual(await page.evaluate(() => [scrollX, scrollY, visualViewport.scale]), [0, 0, 1]);
    assert.deepEqual(errors, []);
    await ctx.close();
  });

  test("keys: codes by position, typed text, and the keys that would scroll the page are kept", async () => {
    const { ctx, page, lines, errors } = await openProbe();
    const mark = lines.length;
    for (const key of ["a", "Digit7", "ArrowUp", "Space", "F5", "Enter"]) await page.keyboard.press(key);
    // A character beyond ASCII, as a keyboard layout that has it sends it.
    await page.evaluate(() => window.dispatchEvent(new KeyboardEvent("keydown", { key: "é", code: "Quote" })));
    await settle(page);
    const keyLines = lines.slice(mark).filter((l) => l.startsWith(INFO + "key ") || l.startsWith(INFO + "text "));
    const downs = keyLines.filter((l) => l.startsWith(INFO + "key down")).map((l) => +l.split(" ").pop());
    // One frame may hold several keys; the probe lists them by code.
    assert.deepEqual(downs.sort(), [65, 55, 265, 32, 294, 257].sort());
    assert.equal(keyLines.filter((l) => l.startsWith(INFO + "key up")).length, 6);
    const text = keyLines.filter((l) => l.startsWith(INFO + "text ")).map((l) => l.slice((INFO + "text ").length));
    assert.equal(text.join(""), "a7 é");

    const kept = await page.evaluate(() => {
      const results = {};
      for (const code of ["ArrowDown", "Space", "KeyB"]) {
        const e = new KeyboardEvent("keydown", { code, key: code === "Space" ? " " : code, cancelable: true });
        window.dispatchEvent(e);
        results[code] = e.defaultPrevented;
      }
      return results;
    });
    assert.deepEqual(kept, { ArrowDown: true, Space: true, KeyB: false });
    assert.deepEqual(errors, []);
    await ctx.close();
  });
});

describe("preferences in localStorage", () => {
  test("a value written in one visit is there in the next", async () => {
    const { ctx, page, lines, errors } = await openProbe();
    await waitForLine(page, lines, `${INFO}launch 1`);
    await settle(page);
    const stored = JSON.parse(await page.evaluate(() => localStorage.getItem("lotescape.prefs")));
    assert.deepEqual(stored.plain.launches, { int: 1 });
    lines.length = 0;
    await page.reload();
    await waitForLine(page, lines, `${INFO}launch 2`);
    assert.deepEqual(errors, []);
    await ctx.close();
  });

  test("a broken store means defaults and one warning, and its text is kept aside", async () => {
    const cases = ["{\"version\": 1, \"plain\": {\"launches\": ", "\u00ff\u0000not json", "[1, 2, 3]"];
    for (const broken of cases) {
      const { ctx, page, lines, errors } = await openPage(browser);
      await page.addInitScript((text) => {
        localStorage.setItem("lotescape.prefs", text);
        localStorage.setItem("lotescape.prefs.corrupt", "an older copy");
      }, broken);
      await page.goto(server.url);
      await waitForFirstFrame(page);
      await waitForLine(page, lines, `${INFO}launch 1`);
      const warning = await waitForLine(page, lines, (l) => l.startsWith("[warning] Prefs: "));
      assert.match(warning, /localStorage\["lotescape\.prefs\.corrupt\.1"\]/);
      await settle(page);
      const kept = await page.evaluate(() => [
        localStorage.getItem("lotescape.prefs.corrupt"),
        localStorage.getItem("lotescape.prefs.corrupt.1"),
        JSON.parse(localStorage.getItem("lotescape.prefs")).plain.launches.int,
      ]);
      assert.deepEqual(kept, ["an older copy", broken, 1]);
      assert.deepEqual(errors, []);
      await ctx.close();
    }
  });

  test("when the browser refuses the storage, the game runs on and says why, once", async () => {
    const cases = [
      {
        name: "quota full",
        refuse: () => {
          Storage.prototype.setItem = () => {
            throw new DOMException("the quota has been exceeded", "QuotaExceededError");
          };
        },
        error: /^\[error\] Prefs: cannot write localStorage\["lotescape\.prefs"\] \(.*QuotaExceededError/,
      },
      {
        name: "storage switched off",
        refuse: () => {
          Object.defineProperty(window, "localStorage", {
            get() {
              throw new DOMException("access is denied for this document", "SecurityError");
            },
          });
        },
        error: /^\[error\] Prefs: cannot read .*SecurityError.*could not be set aside.*nothing will be written/,
      },
    ];
    for (const c of cases) {
      const { ctx, page, lines, errors } = await openPage(browser);
      await page.addInitScript(c.refuse);
      await page.goto(server.url);
      await waitForFirstFrame(page);
      await waitForLine(page, lines, `${INFO}launch 1`);
      await page.mouse.click(100, 100);
      await waitForLine(page, lines, (l) => l.startsWith(INFO + "pointer up"));
      assert.equal(errors.length, 1, `${c.name}: ${errors.join("\n")}`);
      assert.match(errors[0], c.error, c.name);
      await ctx.close();
    }
  });
});
