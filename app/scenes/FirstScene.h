#pragma once
// The first scene: the host bridge and the user-agreement panel. A player who agreed before goes straight on
// to the game scene "SceneTest", which is registered here from the content folder; a new player reads the
// agreement, ticks the read box and agrees (or disagrees, which quits, or on a page that cannot quit, says
// the game cannot start without the agreement).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "scenes/GameScene.h"

class Sprite;

struct FirstSceneOptions {
    GameSceneOptions game;
    // False where the application cannot end itself (the browser page).
    bool canQuit = true;
};

class FirstScene {
public:
    static constexpr const char* kName = "FirstScene";

    // Registers both scenes, creates the bridge and builds the first scene now. False (logged) when the game's
    // content cannot be used.
    static bool Build(const FirstSceneOptions& options);
    // Build's second half, for a start that registers the game scene (GameScene::Register) in a step of its
    // own: creates the bridge and builds the first scene now.
    static void Open(const FirstSceneOptions& options);
    // Each gives one of the agreement's pictures, made on first use and kept for the run: a start can make
    // them ahead of Open, one at a time. Open builds the agreement whether or not the player agreed before.
    static std::vector<std::function<std::shared_ptr<Sprite>()>> Pictures();
};
