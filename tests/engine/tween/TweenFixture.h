#pragma once
// A clean engine for each tween test, and frames stepped the way the application steps them: the due fixed
// steps, then the frame's tweens, then deferred destruction.

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenRunner.h"

class TweenTest : public testing::Test {
protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override { ResetAll(); }

    static void Frame(float dt = 1.0f / 60.0f) {
        Time::BeginFrame(dt);
        while (Time::BeginFixedStep()) {
            TweenRunner::StepFixed(Time::fixedDeltaTime());
            Time::EndFixedStep();
        }
        TweenRunner::StepFrame(Time::deltaTime(), Time::unscaledDeltaTime());
        Lifecycle::FlushDestroyed();
    }

    static void Frames(int count, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) Frame(dt);
    }

private:
    static void ResetAll() {
        TweenRunner::Reset();
        SceneManager::Reset();
        Lifecycle::Reset();
        Time::Reset();
    }
};

// A component standing in for a canvas element whose value is tweened through a setter.
struct Fader : Component {
    float alpha = 1.0f;
    Vector2 anchored{0.0f};
    Color color{1.0f};
};
