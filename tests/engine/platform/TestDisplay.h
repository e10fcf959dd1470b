#pragma once
// A display for tests that open a window: the one in DISPLAY, or a virtual X server started for this test
// program (and stopped when it exits). Each program gets a server of its own on a free display number, so
// test programs running side by side do not meet.

#include <string>

namespace TestDisplay {

// True when a display is available; otherwise `why` says what failed.
bool Ensure(std::string& why);

}  // namespace TestDisplay
