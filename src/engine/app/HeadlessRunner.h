#pragma once
// Runs the game with no window, GPU or sound: frames of exactly 1/60 s, input injected as screen pixels
// (origin bottom-left, y up). The same seed and the same inputs give the same run.

#include <cstdint>

#include "engine/app/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Math.h"

class HeadlessRunner {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    explicit HeadlessRunner(std::uint32_t seed = 1, int screenWidth = 750, int screenHeight = 1670);

    Application& app() { return app_; }

    void AdvanceFrames(int frames = 1);
    // Whole frames covering at least the given time.
    void AdvanceSeconds(float seconds);
    // Advances frame by frame until the predicate holds or the frame budget runs out; true when it held.
    template <typename Predicate>
    bool AdvanceUntil(Predicate predicate, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (predicate()) return true;
            AdvanceFrames(1);
        }
        return predicate();
    }

    // Queued for the next frame.
    void PointerDown(Vector2 screenPosition);
    void PointerMove(Vector2 screenPosition);
    void PointerUp(Vector2 screenPosition);
    // Down, then moves spread over the given frames, then up, advancing the frames as a finger would.
    void Drag(Vector2 from, Vector2 to, int moveFrames = 6);
    void Tap(Vector2 screenPosition);
    // The mouse wheel turned over a point by so many notches (positive: up), then one frame.
    void Scroll(Vector2 screenPosition, float notches);
    // Down this frame, up the next.
    void KeyPress(Key key);

    std::int64_t framesRun() const { return frames_; }

private:
    Application app_;
    std::int64_t frames_ = 0;
};
