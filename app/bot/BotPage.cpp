/*
 * Plays the last authored challenge level with the bot, and in a browser build measures it for the
 * page around it. RunLargestLevel sets up the platform, renderer and scene, hooks its frame timing
 * into the bot's options and hands them to PlayLargestLevel, which both builds share. The static
 * PageRun collects the figures, and Publish copies them to window.botRun as the run moves from
 * loading to playing to won or failed.
 */
#include "bot/BotPage.h"

#include <utility>

#include "engine/app/HeadlessRunner.h"
#include "flow/GameController.h"
#include "level/LevelDatabase.h"

#ifdef __EMSCRIPTEN__

#include <emscripten/emscripten.h>
#include <emscripten/heap.h>

#include <memory>
#include <string>
#include <vector>

#include "bot/Bot.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/Prefs.h"
#include "engine/platform/WebPlatform.h"
#include "engine/render/Renderer.h"
#include "platform/ScriptedHost.h"
#include "scenes/GameScene.h"

namespace {

// The page sees the times so far this often (in frames), so a slow run shows its progress.
constexpr std::size_t kPublishEvery = 120;

// clang-format off
EM_ASYNC_JS(void, le_bot_await_animation_frame, (), {
    await new Promise((resolve) => requestAnimationFrame(resolve));
});

// The frame times arrive as a byte address; shifting by 3 turns it into an index of 8-byte
// doubles. Array.from copies them, so the page's list survives the vector growing or the heap
// moving. Outside the loading state onFirstFrame is called as long as firstFrameMs is undefined.
EM_JS(void, le_bot_publish, (const char* state, const char* failure, int cars, const double* frameMs, int frames,
                             double heapBytes, double heapAtPlayable), {
    window.botRun = {
        state: UTF8ToString(state),
        failure: UTF8ToString(failure),
        cars,
        frameMs: Array.from(HEAPF64.subarray(frameMs >> 3, (frameMs >> 3) + frames)),
        heapBytes,
        heapAtPlayable,
    };
    if (window.botRun.state !== "loading" && Module["onFirstFrame"] && window.firstFrameMs === undefined)
        Module["onFirstFrame"]();
});
// clang-format on

struct PageRun {
    std::vector<double> frameMs;
    // False until the level is playable, which keeps the start stage and the level's setup out of
    // the frame times.
    bool timing = false;
    double frameStart = 0;
    // Known from the bot's report once the run is over; 0 in what is published before.
    int cars = 0;
    double heapAtPlayable = 0;

    void Publish(const char* state, const std::string& failure = "") const {
        le_bot_publish(state, failure.c_str(), cars, frameMs.data(), static_cast<int>(frameMs.size()),
                       static_cast<double>(emscripten_get_heap_size()), heapAtPlayable);
    }
};

}  // namespace

int BotPage::RunLargestLevel() {
    // Lives past main's frame: the browser resumes the run from its animation frames.
    static PageRun run;
    static HeadlessRunner runner(1, 750, 1670);
    if (!WebPlatform::Open()) return 1;
    Prefs::OpenMemory();
    runner.app().SetRenderer([] { Renderer::Render(); });
    run.Publish("loading");
    GameSceneOptions scene;
    scene.host = std::make_shared<ScriptedHost>(true);
    if (!GameScene::Build(scene)) {
        run.Publish("failed", "the game scene could not be built");
        return 1;
    }
    BotOptions options;
    // The hooks capture nothing because run is static, so they stay valid however long the options
    // live.
    options.beforeFrame = [] { run.frameStart = emscripten_get_now(); };
    options.afterFrame = [] {
        if (!run.timing) return;
        run.frameMs.push_back(emscripten_get_now() - run.frameStart);
        if (run.frameMs.size() % kPublishEvery == 0) run.Publish("playing");
    };
    options.onPlayable = [](LevelType, int) {
        run.timing = true;
        // Room for 16384 frames, about 273 seconds at 60 a second, so that growing the list does
        // not disturb the timing. It is taken before the heap is read, so these 128 KiB do not
        // show up as later growth.
        run.frameMs.reserve(1 << 14);
        run.heapAtPlayable = static_cast<double>(emscripten_get_heap_size());
        run.Publish("playing");
    };
    const BotReport report = PlayLargestLevel(runner, std::move(options));
    if (!report.levels.empty()) run.cars = report.levels.back().cars;
    run.Publish(report.ok ? "won" : "failed", report.failure);
    return report.ok ? 0 : 1;
}

void BotPage::AwaitAnimationFrame() { le_bot_await_animation_frame(); }

#else

// Without a browser there is nothing to wait for, and the frames run back to back.
void BotPage::AwaitAnimationFrame() {}

#endif

BotReport BotPage::PlayLargestLevel(HeadlessRunner& runner, BotOptions options) {
    // The level waits this long at the start stage first, as a player's first look at the menu.
    constexpr int kStartStageFrames = 180;
    for (int i = 0; i < kStartStageFrames; ++i) {
        // Hands control to the browser before each frame, so the page stays alive during the wait.
        AwaitAnimationFrame();
        runner.AdvanceFrames(1);
    }
    const int last = GameController::LevelDatabase().AuthoredChallengeCount() - 1;  // the largest shipped one
    GameController::Unlock_ChallengeLevelId(last);
    GameController::StartGame_ChallengeType(last);
    Bot bot(runner, std::move(options));
    const bool won = bot.PlayLevel(LevelType::challenge, last);
    // PlayLevel returns just won or lost, so the verdict and the frame count are filled in on a
    // copy of the bot's report. A win with a recorded failure does not count as ok.
    BotReport report = bot.report();
    report.ok = won && report.failure.empty();
    report.frames = runner.framesRun();
    return report;
}
