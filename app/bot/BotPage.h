#pragma once
// The level bot in the browser (`index.html?bot=largest`), for the web benchmark: the game scene with a
// host that grants every rewarded video and a store in memory (the player's stored values are left alone), the
// largest shipped level (the last challenge level) started as the desktop benchmark starts it, and the bot
// emptying it one frame per animation frame.
//
// The bot plays in blocking loops; on the page each of its frames first waits for the browser's next
// animation frame, its calls suspended meanwhile (the web build unwinds them with Asyncify), so the browser's
// loop is never held up. The time of every call of the game's frame function is kept from the moment the level
// is playable to its end, and the page reads the outcome from `window.botRun`:
//   { state: "loading" | "playing" | "won" | "failed", failure, cars, frameMs: [...], heapBytes, heapAtPlayable }
//
// The play itself (PlayLargestLevel) is the same code natively, where a test and `--headless --bot=largest`
// run it back to back.

#include "bot/Bot.h"

class HeadlessRunner;

class BotPage {
public:
    // Hands the run to the browser; returns once the level is won or lost (0 when won).
    static int RunLargestLevel();

    // On the game scene built in the runner's application: the start stage for a moment, then the last
    // challenge level unlocked, started and played to its win or failure.
    static BotReport PlayLargestLevel(HeadlessRunner& runner, BotOptions options);

    // Waits for the browser's next animation frame on the page; nothing on the desktop, where the bot's frames
    // run back to back.
    static void AwaitAnimationFrame();
};
