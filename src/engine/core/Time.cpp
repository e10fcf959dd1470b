/*
 * Advances the game clocks, which share one state. BeginFrame moves scaled and unscaled time on,
 * then BeginFixedStep is called until it returns false, with EndFixedStep after each step it
 * enters. While a step is open, the time and delta getters answer with the fixed clock.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace {

struct Clocks {
    double time = 0;
    double delta = 0;
    double unscaledTime = 0;
    double unscaledDelta = 0;
    double fixedTime = 0;
    double scale = 1;
    int frameCount = 0;
    int fixedStepsThisFrame = 0;
    std::int64_t fixedStepCount = 0;
    bool inFixedStep = false;
};

Clocks clocks;

// Frames of exactly 1/60 s must hit fixed steps on the same frames every run; the epsilon absorbs the binary
// rounding of 0.02.
constexpr double kStepEpsilon = 1e-9;

}  // namespace

float Time::time() { return static_cast<float>(clocks.inFixedStep ? clocks.fixedTime : clocks.time); }
float Time::deltaTime() { return static_cast<float>(clocks.inFixedStep ? kFixedDeltaTime : clocks.delta); }
float Time::unscaledTime() { return static_cast<float>(clocks.unscaledTime); }
float Time::unscaledDeltaTime() { return static_cast<float>(clocks.unscaledDelta); }
float Time::fixedTime() { return static_cast<float>(clocks.fixedTime); }
float Time::timeScale() { return static_cast<float>(clocks.scale); }
// A negative scale becomes 0, which stops scaled time; the new scale takes effect at the next
// BeginFrame.
void Time::timeScale(float scale) { clocks.scale = std::max(0.0f, scale); }
int Time::frameCount() { return clocks.frameCount; }
bool Time::inFixedStep() { return clocks.inFixedStep; }
double Time::timeAsDouble() { return clocks.inFixedStep ? clocks.fixedTime : clocks.time; }
double Time::unscaledTimeAsDouble() { return clocks.unscaledTime; }
std::int64_t Time::fixedStepCount() { return clocks.fixedStepCount; }

void Time::Reset() { clocks = Clocks{}; }

void Time::BeginFrame(float unscaledDelta) {
    const double real = std::clamp(static_cast<double>(unscaledDelta), 0.0, static_cast<double>(kMaxFrameDelta));
    clocks.unscaledDelta = real;
    clocks.unscaledTime += real;
    clocks.delta = real * clocks.scale;
    clocks.time += clocks.delta;
    clocks.fixedStepsThisFrame = 0;
    ++clocks.frameCount;
}

bool Time::BeginFixedStep() {
    // A step runs only when scaled time has covered it. At 1/60 s per frame the first frame
    // reaches 0.0167 and runs none; the second reaches 0.0333 and runs one.
    if (clocks.fixedTime + kFixedDeltaTime > clocks.time + kStepEpsilon) return false;
    if (clocks.fixedStepsThisFrame == kMaxFixedStepsPerFrame) {
        // With level clocks, a frame of 1/3 s at scale 1 holds 16 steps; after 8 the fixed clock
        // jumps to the scaled time and the rest are dropped.
        clocks.fixedTime = clocks.time;
        return false;
    }
    ++clocks.fixedStepsThisFrame;
    ++clocks.fixedStepCount;
    clocks.fixedTime += kFixedDeltaTime;
    clocks.inFixedStep = true;
    return true;
}

void Time::EndFixedStep() { clocks.inFixedStep = false; }
