/*
 * Holds one process-wide record of the switch, the accepted requests and the last duration. A
 * request passes the switch and range test, is recorded, and only then goes to the browser on
 * Emscripten builds.
 */
#include "engine/audio/Vibration.h"

#include <algorithm>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// Browsers without the API (desktop Safari, Firefox on some systems) simply have no navigator.vibrate.
// clang-format off
EM_JS(void, le_vibrate, (int milliseconds), {
    if (typeof navigator === 'object' && typeof navigator.vibrate === 'function') navigator.vibrate(milliseconds);
});
// clang-format on
#endif

namespace {

struct State {
    bool enabled = true;
    int count = 0;
    int last = 0;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

void Vibration::Vibrate(int milliseconds) {
    if (!S().enabled || milliseconds <= 0) return;
    // Cut before recording, so lastMilliseconds() reports what was really requested: 9000 is
    // stored as 5000.
    milliseconds = std::min(milliseconds, kMaxMilliseconds);
    ++S().count;
    S().last = milliseconds;
#ifdef __EMSCRIPTEN__
    le_vibrate(milliseconds);
#endif
}

bool Vibration::enabled() { return S().enabled; }
void Vibration::enabled(bool value) { S().enabled = value; }
int Vibration::count() { return S().count; }
int Vibration::lastMilliseconds() { return S().last; }
void Vibration::Reset() { S() = State{}; }
