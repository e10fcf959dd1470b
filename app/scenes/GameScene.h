#pragma once
// The game scene "SceneTest": the camera with its controller, the sun, the game controller with its level
// database and tuning, the level lifecycle, spawner and pools (their templates come from the skin store),
// the coin pool and rain, the timer service, the panels and the board's touch surface. Built from the content
// folder; registered with the scene manager so a scene load builds it afresh.
//
// Order matters where components find each other when they are created: the timer service, the widget
// registry and the panels, the camera controller (with its Camera) and the coin pool exist before the game
// controller, whose start-up (before its first frame) lays level 0 out behind the start panel.

#include <functional>
#include <memory>
#include <string>
#include <vector>

class NativeHost;

struct GameSceneOptions {
    std::string dataFolder;  // empty: GameContent::DefaultFolder()
    // The host the bridge calls (ads, agreement, login); none means every host call is skipped, so no
    // rewarded video is granted.
    std::shared_ptr<NativeHost> host;
    // A level file's text, played in place of every main level (the editor's test play); a level that does
    // not load stops the start as broken content does.
    std::string playLevel;
};

class GameScene {
public:
    static constexpr const char* kName = "SceneTest";
    // The camera's field of view as set in the scene (the framing's horizontal field of view follows from
    // it).
    static constexpr float kSceneFieldOfView = 50.0f;

    // Loads the content and registers the scene, so a load of "SceneTest" builds it. False (logged) when the
    // content cannot be used.
    static bool Register(const GameSceneOptions& options = {});
    // Registers the scene and leaves its content to be loaded the first time a load builds it: a new player's
    // page reads it when they agree, not while they read the agreement. When the content cannot be used then,
    // nothing is built and `onRefused` runs (after the log).
    static void RegisterLoadingOnBuild(const GameSceneOptions& options, std::function<void()> onRefused);
    // Registers the scene, creates the host bridge (standing in for the first scene) and builds the scene
    // now. False (logged) when the content cannot be used; nothing is built then.
    static bool Build(const GameSceneOptions& options = {});

    // What the scene makes and keeps, in pieces a start can make ahead one at a time so the scene finds them
    // made: ahead of its build, the skin shop's pictures; ahead of its first frame, the stored environment
    // skin's shared pieces and the home screen's music, layer by layer. Each reads the store when it runs.
    struct Preparation {
        std::string name;
        std::function<void()> make;
    };
    static std::vector<Preparation> BuildPreparations();
    static std::vector<Preparation> FirstFramePreparations();
};
