#pragma once
// A display for tests that open a window: the one in DISPLAY, or a virtual X server started for this test
// program (and stopped when it exits). Each program gets a server of its own on a free display number, so
// test programs running side by side do not meet.

#include <string>

namespace TestDisplay {

// True when a display is available; otherwise `why` says what failed.
bool Ensure(std::string& why);

// Call once this process has loaded the GL driver. The leak checker of sanitizer builds then stays off for
// the process: Mesa's software rasteriser keeps allocations in code it generates at run time, which the
// checker cannot attribute, and its worker threads crash the checker's tracer at exit. Our own render code is
// still leak-checked in the headless render tests, which drive it on the null device.
void MarkDriverLoaded();

}  // namespace TestDisplay
