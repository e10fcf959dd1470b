/*
 * Drives an Application by hand: input is queued first, then app_.Frame runs with a fixed step.
 * All frames go through AdvanceFrames, which keeps frames_ in step. PointerDown, PointerMove and
 * PointerUp only queue, so the caller must advance afterwards.
 */
#include "engine/app/HeadlessRunner.h"

#include <cmath>

HeadlessRunner::HeadlessRunner(std::uint32_t seed, int screenWidth, int screenHeight) : app_(seed) {
    Screen::SetSize(screenWidth, screenHeight);
}

void HeadlessRunner::AdvanceFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        app_.Frame(kFrameSeconds);
        ++frames_;
    }
}

void HeadlessRunner::AdvanceSeconds(float seconds) {
    // The 1e-4 absorbs float error: a quotient of 30.00001 gives 30 frames, not 31.
    AdvanceFrames(static_cast<int>(std::ceil(seconds / kFrameSeconds - 1e-4f)));
}

void HeadlessRunner::PointerDown(Vector2 p) { Input::QueuePointer({PointerPhase::Down, p, 0}); }
void HeadlessRunner::PointerMove(Vector2 p) { Input::QueuePointer({PointerPhase::Move, p, 0}); }
void HeadlessRunner::PointerUp(Vector2 p) { Input::QueuePointer({PointerPhase::Up, p, 0}); }

void HeadlessRunner::Drag(Vector2 from, Vector2 to, int moveFrames) {
    PointerDown(from);
    AdvanceFrames(1);
    for (int i = 1; i <= moveFrames; ++i) {
        PointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(moveFrames)));
        AdvanceFrames(1);
    }
    PointerUp(to);
    AdvanceFrames(1);
}

void HeadlessRunner::Tap(Vector2 p) {
    PointerDown(p);
    AdvanceFrames(1);
    PointerUp(p);
    AdvanceFrames(1);
}

void HeadlessRunner::Scroll(Vector2 p, float notches) {
    Input::QueueScroll(p, Vector2(0.0f, notches));
    AdvanceFrames(1);
}

void HeadlessRunner::KeyPress(Key key) {
    Input::QueueKey(key, true);
    AdvanceFrames(1);
    // The release is still queued on return; it takes another advanced frame to go through.
    Input::QueueKey(key, false);
}
