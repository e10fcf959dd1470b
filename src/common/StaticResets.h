#pragma once
// Classes that keep static game state (switches, counters, facades' records) register their reset here, each in
// its own .cpp; the game controller runs them all when the game scene is built, so every scene load and every
// test starts clean without the controller knowing who keeps what.

#include <functional>
#include <string>

class StaticResets {
public:
    // Registers reset under name; a second registration of the same name replaces the first. Returns true so a
    // source file can register at namespace scope:
    //     const bool registered = StaticResets::Add("MiniManage", &MiniManage::ResetState);
    static bool Add(const std::string& name, std::function<void()> reset);
    // Runs every registered reset, in the order of their names.
    static void RunAll();
};
