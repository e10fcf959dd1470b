// Playing the game's page by touch as the native bot does: the game's state from Module.lotescapeQuery()
// (app/WebQuery.h), taps and one-finger drags at game screen points, the start of the run and a level won
// by the page's solver.

import assert from "node:assert/strict";
import { gameToPage } from "./harness.mjs";

// The bot's drag: 80 game pixels over 6 moves.
export const kDragPixels = 80;
const kDragMoves = 6;

export const query = (page) => page.evaluate(() => Module.lotescapeQuery());

// Polls the game's state until `test` holds; returns that state.
export async function waitForState(page, test, what, timeout = 30000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const state = await query(page);
    if (test(state)) return state;
    if (Date.now() > deadline) throw new Error(`${what} within ${timeout} ms; last state ${JSON.stringify(state)}`);
    await page.waitForTimeout(50);
  }
}

// One finger from `from` to `to` (game screen points), as the native tests' drag: down, six moves, up.
export async function swipe(cdp, page, from, to) {
  const [start, end] = [await gameToPage(page, from), await gameToPage(page, to)];
  const touch = (type, at) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: at ? [{ ...at, id: 1 }] : [] });
  await touch("touchStart", start);
  for (let i = 1; i <= kDragMoves; ++i) {
    await page.waitForTimeout(16);
    const t = i / kDragMoves;
    await touch("touchMove", { x: start.x + (end.x - start.x) * t, y: start.y + (end.y - start.y) * t });
  }
  await touch("touchEnd");
}

// A finger's drag of a car as the query gives it ({x, y, dx, dy}).
export function dragCar(cdp, page, { x, y, dx, dy }) {
  return swipe(cdp, page, { x, y }, { x: x + dx * kDragPixels, y: y + dy * kDragPixels });
}

export async function tap(page, point) {
  const at = await gameToPage(page, point);
  await page.touchscreen.tap(at.x, at.y);
}

// The start stage: a tap on the lot starts the run (once more after a while, in case the first came before
// the stage took taps).
export async function startRun(page) {
  const centre = await page.evaluate(() => {
    const r = document.getElementById("canvas").getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  });
  for (let attempt = 1; ; ++attempt) {
    await page.touchscreen.tap(centre.x, centre.y);
    const started = await waitForState(page, (s) => s.move !== null, "the run did not start", 10000)
      .then(() => true, (error) => (attempt < 3 ? false : Promise.reject(error)));
    if (started) return;
  }
}

// Drags cars out as the page's solver says until the level after `level` starts.
export async function winLevel(cdp, page, level) {
  for (let moves = 0; ; ++moves) {
    assert.ok(moves < 100, `main level ${level} not won after 100 moves`);
    const won = (s) => s.level > level;
    const state = await waitForState(page, (s) => won(s) || s.move !== null, `no move in main level ${level}`);
    if (won(state)) return state;
    await dragCar(cdp, page, state.move);
    // The car takes the move (it drives, so there is no next move until it stops or leaves) or the game
    // refused the press (the same move comes back): either way, ask again.
    await page.waitForTimeout(150);
  }
}
