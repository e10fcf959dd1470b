#include "engine/app/Application.h"

#include "engine/audio/AudioPlayer.h"
#include "engine/audio/Vibration.h"
#include "engine/canvas/EventSystem.h"
#include "engine/core/AppFocus.h"
#include "engine/core/Input.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderSettings.h"
#include "engine/tween/TweenRunner.h"

namespace {
bool quit = false;
}

Application::Application(std::uint32_t seed) : inputDispatcher_(&EventSystem::Dispatch) { ResetEngine(seed); }

Application::~Application() {
    // Scenes go first so their components can still reach every system in OnDestroy.
    SceneManager::Reset();
    // Also clears the quit flag, so a request made in this run does not end the next.
    ResetEngine(1);
}

void Application::ResetEngine(std::uint32_t seed) {
    SceneManager::Reset();
    Routines::Reset();
    TweenRunner::Reset();
    Physics::Reset();
    Lifecycle::Reset();
    Input::Reset();
    EventSystem::Reset();
    AudioPlayer::Reset();
    Vibration::Reset();
    RenderSettings::Reset();
    Time::Reset();
    AppFocus::Reset();
    // Nobody hears the game while the player is away; what played goes on where it was.
    AppFocus::changed().Add([](bool present) { AudioPlayer::paused(!present); });
    // Nothing leaks from one run into the next, and no run writes where a player keeps progress unless the
    // platform opens a real store after this.
    Prefs::OpenMemory();
    Random::Seed(seed);
    quit = false;
}

void Application::Frame(float unscaledDelta) {
    Time::BeginFrame(unscaledDelta);
    FixedSteps();

    Input::BeginFrame();
    if (inputDispatcher_) inputDispatcher_();

    Lifecycle::RunStart();
    Lifecycle::RunUpdate();
    Routines::RunFramePass();
    TweenRunner::StepFrame(Time::deltaTime(), Time::unscaledDeltaTime());
    Lifecycle::RunLateUpdate();

    if (renderer_) renderer_();
    Routines::RunEndOfFramePass();
    Lifecycle::FlushDestroyed();
    SceneManager::ApplyPendingLoad();
    Prefs::FlushIfDirty();
    Log::FlushConsole();
}

void Application::FixedSteps() {
    // Runs zero or more times a frame: at normal speed a 1/60 s frame adds 0.0167 s, less than one
    // 0.02 s step, so some frames have none.
    while (Time::BeginFixedStep()) {
        Lifecycle::RunFixedUpdate();
        TweenRunner::StepFixed(Time::fixedDeltaTime());
        Physics::Simulate();
        Routines::RunFixedPass();
        Time::EndFixedStep();
    }
}

void Application::Quit() { quit = true; }
bool Application::quitRequested() { return quit; }
