#pragma once
// A short buzz of the phone. In the browser it goes to the page's vibration API (phones that have one); on
// the desktop there is nothing to shake. The switch is the player's vibration setting: while it is off
// nothing vibrates. Every vibration that was asked for while on is counted, on every platform, so tests can
// see them.

class Vibration {
public:
    // Negative or zero durations are ignored; long ones are cut to kMaxMilliseconds.
    static void Vibrate(int milliseconds);

    static bool enabled();
    static void enabled(bool value);

    static int count();
    static int lastMilliseconds();
    // Switch on, count 0.
    static void Reset();

    static constexpr int kMaxMilliseconds = 5000;
};
