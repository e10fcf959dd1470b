#pragma once
// The level bot: plays the game headless through pointer events only, as a player would. From the first
// scene it ticks the agreement's read box and agrees (BotFirstScene), waits for the loading screen, starts
// the main run with the home screen's play button (following the drag-car tutorial of its first level), wins
// the four main levels in a row, then starts every challenge level it has unlocked and wins it.
//
// Each move is a press on the car's screen position (WorldToScreenPoint of a point on its roof that the press
// ray reaches first, away from any button) and an 80 px drag along the car's axis: toward the right or the
// top of the screen for +x or +z. The order comes from the level kit's solver, run on the cars as they stand
// on the table; cars leave in quick succession, each as soon as its way out does not cross the way of a car
// still driving inside the lot, and the plan is made again whenever a car stops somewhere else than the plan
// said (a partial move, a bump, a moving obstacle that was down).
//
// After the main run it goes home from each win screen and starts the next challenge level by tapping its
// cell on the challenge map, swiping to the second page when the cell is there (BotChallengeMap); where a
// button does not answer, it says so once and calls what the button does. A level that is lost, or that
// stalls (no progress within its countdown), ends the run.
// With `props` it also uses the props (BotProps.h).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bot/BotView.h"
#include "level/LevelDatabase.h"

class HeadlessRunner;

struct BotOptions {
    std::int64_t frameLimit = 0;  // frames for the whole run; 0: no limit
    int challengeLimit = -1;      // challenge levels to play after the main run; -1: every unlocked one
    int firstChallenge = 0;       // the first of them (it must be unlocked)
    bool props = false;           // also use the props and take the out-of-steps and out-of-time offers
    std::function<void(const std::string&)> print;  // one line per level and the summary; null: the log
    // Called around every frame (a run shown in a window presents it after; a benchmark times it), and a
    // folder for pictures of the start stage and of every level at its start and half way through
    // ("main_0_start.png", ...).
    std::function<void()> beforeFrame;
    std::function<void()> afterFrame;
    std::string shots;
    // Told when each level has become playable, before the first move (tests look at the scene there).
    std::function<void(LevelType type, int id)> onPlayable;
    // Told once, when the home screen is first up (past the agreement and the loading screen).
    std::function<void()> atHome;
    // The strict replay: the solver's plan made once per level, one move per car in its order, each car
    // started only when the lot and its road beside the lot are clear; a bump or a plan made again fails the run.
    bool strict = false;
};

struct BotLevelResult {
    LevelType type = LevelType::main;
    int id = 0;
    int cars = 0;
    bool won = false;
    int steps = 0;         // steps used
    float seconds = 0.0f;  // game time from the first move allowed to the win
    int replans = 0;       // plans made again after a car stopped elsewhere than planned
    ViewReport view{};     // the view once the level had become playable
};

struct BotReport {
    std::vector<BotLevelResult> levels;
    bool ok = false;
    std::string failure;  // what went wrong, when not ok
    std::int64_t frames = 0;
    std::vector<std::string> notes;  // buttons that did nothing and were stood in for
};

class Bot {
public:
    static constexpr float kDragPixels = 80.0f;
    static constexpr int kDragFrames = 6;

    Bot(HeadlessRunner& runner, BotOptions options);
    ~Bot();
    Bot(const Bot&) = delete;
    Bot& operator=(const Bot&) = delete;

    // Runs on the game scene built in the runner's application, from its first frame.
    BotReport Run();

    // One level from the moment it is playable to its win (or failure): for tests that drive the flow.
    bool PlayLevel(LevelType type, int id);

    const BotReport& report() const { return report_; }
    static std::string Describe(const BotLevelResult& result);
    static std::string Summary(const BotReport& report);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    BotReport report_;
};
