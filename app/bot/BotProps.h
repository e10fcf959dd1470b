#pragma once
// The level bot's props mode (`--bot --props`): on top of winning every level, the bot uses the three
// in-level props once each where a level offers them (remove a random car, shorten a long car, make a car
// transparent and drive another car through it), runs out of steps once (by moves that bump) and out of time
// once (by waiting), and takes each of those offers by video. Everything goes through pointer events: the
// prop buttons, the offers' video buttons and taps on cars. It prints one line per use:
//   prop: id=<prop id> level=<main_0 | challenge_3 ...> <what it did>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "level/LevelDatabase.h"

class GameObject;
class MovableController;

// What the bot lends the props mode: its frame step, its taps and drags, and where things are on screen.
struct BotHands {
    std::function<bool()> step;  // one frame; false once the run must stop
    std::function<bool(Vector2)> tap;
    // Press on the car and drag along the world axis; true once the car took the move.
    std::function<bool(MovableController&, Vector3)> drive;
    std::function<std::optional<Vector2>(GameObject*)> centreOf;  // a shown widget's centre on screen
    std::function<std::optional<Vector2>(const MovableController&)> pressPoint;
    std::function<void(const std::string&)> shot;  // a picture at the end of the next frame, when kept
    std::function<void(const std::string&)> print;
    std::function<bool(const std::string&)> fail;  // records why the run failed; false
};

class BotProps {
public:
    enum class Turn { None, Acted, Failed };

    explicit BotProps(BotHands hands);
    ~BotProps();
    BotProps(const BotProps&) = delete;
    BotProps& operator=(const BotProps&) = delete;

    // One round of the bot's level loop: takes an open offer, or uses the next prop the run still owes where
    // this level allows it. Acted: the board may have changed (the bot plans again); None: play on.
    Turn Play(LevelType type, int id);
    // The goals the run has not met yet, or empty.
    std::string Missing() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
