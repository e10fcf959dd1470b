#pragma once
// The game clocks. `time` is scaled time at the start of the frame (or the fixed time inside a fixed step);
// `unscaledTime` runs on whatever the time scale. Fixed steps are 0.02 s of scaled time.

#include <cstdint>

class Time {
public:
    static float time();
    static float deltaTime();
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime() { return kFixedDeltaTime; }
    static float fixedTime();
    static float timeScale();
    static void timeScale(float scale);
    static int frameCount();
    static bool inFixedStep();

    // Precise clocks for schedulers that must not drift over long runs.
    static double timeAsDouble();
    static double unscaledTimeAsDouble();
    static std::int64_t fixedStepCount();

    // Engine side: the frame drives these.
    static void Reset();
    // Starts a frame of the given real duration; a long pause (debugger, background tab) counts as at most
    // kMaxFrameDelta so it does not replay seconds of physics.
    static void BeginFrame(float unscaledDelta);
    // True while another fixed step is due; enters it (advancing fixedTime). At most kMaxFixedStepsPerFrame per
    // frame: beyond that the fixed clock skips ahead rather than spiralling.
    static bool BeginFixedStep();
    static void EndFixedStep();

    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr float kMaxFrameDelta = 1.0f / 3.0f;
    static constexpr int kMaxFixedStepsPerFrame = 8;
};
