#pragma once
// The five effects of a prop use: more steps, random parked cars sent away, more time, and the next taps on a
// long car (shorten) or on any car (transparent) armed. It keeps no state: every effect writes the game
// controller's values, whose setters update the HUD and run the out-of-steps and out-of-time checks. The
// effects are static, so the inventory applies a use whether or not a component is in the scene.

class PropManager {
public:
    // Picks that hit a car already leaving end the removal after this many, in total.
    static constexpr int kMaxMisses = 1000;

    static void AddStepRemain(int stepCount);
    // Sends `count` random parked cars away (each spins, shrinks and earns its coin).
    static void RemoveRandomCar(int count);
    static void AddTimeCountDown(float timeCountDown);
    // Arms the next `reduceCount` taps on a long car; replaces a pending count rather than adding to it.
    static void ReduceCar(int reduceCount);
    // Arms the next `hyalineCount` taps on a car.
    static void HyalineCar(int hyalineCount);
};
