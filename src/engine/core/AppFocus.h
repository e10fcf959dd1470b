#pragma once
// Whether the player is with the game: the desktop window has the focus, or the page is shown and has it.
// The platform reports each change as it happens, not at the next frame: a hidden page gets no frames until
// it is shown again. The engine holds the audio while the player is away (Application); the game holds its
// countdown (AbsencePause).

#include "engine/core/Event.h"

class AppFocus {
public:
    static bool present();
    // Reports a change; the same state again is no change.
    static void Report(bool present);
    static Event<bool>& changed();
    // Present, and nobody listening.
    static void Reset();
};
