/*
 * Holds one presence flag for the whole program and passes a platform report on to listeners only
 * when it differs from that flag.
 */
#include "engine/core/AppFocus.h"

#include "engine/core/Log.h"

namespace {
bool isPresent = true;
}

bool AppFocus::present() { return isPresent; }

void AppFocus::Report(bool present) {
    if (present == isPresent) return;
    // Set before the handlers run, so present() already agrees with the value they receive.
    isPresent = present;
    Log::Info(present ? "Focus: the player is back; the game goes on"
                      : "Focus: the player is away; the game holds");
    changed().Invoke(present);
}

Event<bool>& AppFocus::changed() {
    static Event<bool> event;
    return event;
}

void AppFocus::Reset() {
    isPresent = true;
    changed().Clear();
}
