#pragma once
// One frame of the game, the same for the desktop window, the browser and the headless runner (the platform
// owns the loop and calls Frame once per displayed frame; nothing inside blocks):
//   1. clocks advance;
//   2. each due fixed step (0.02 s of scaled time): FixedUpdate, fixed-step tweens and delayed calls, physics
//      with its contacts and trigger entries, routines waiting for the fixed step;
//   3. input events go to the dispatcher (the UI event system unless the platform sets another);
//   4. Start for new components, Update, routines, frame tweens, LateUpdate;
//   5. render, end-of-frame routines, deferred destruction, a pending scene load, the preference write.

#include <cstdint>
#include <functional>

class Application {
public:
    // Starts from a clean engine: every scene, routine, tween, collider, pressed pointer, sound and clock of an
    // earlier run is gone.
    explicit Application(std::uint32_t seed = 1);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    void Frame(float unscaledDelta);

    void SetInputDispatcher(std::function<void()> dispatcher) { inputDispatcher_ = std::move(dispatcher); }
    void SetRenderer(std::function<void()> renderer) { renderer_ = std::move(renderer); }

    // Asks the platform loop to end after the current frame.
    static void Quit();
    static bool quitRequested();

    static void ResetEngine(std::uint32_t seed);

private:
    void FixedSteps();

    std::function<void()> inputDispatcher_;
    std::function<void()> renderer_;
};
