#pragma once
// The short line a player gets when a prop refuses what they asked (a tap on a car the armed prop cannot act
// on, a prop with no use left): a toast, and the same line in the log.

#include <string>

class PropFeedback {
public:
    static void Refuse(const std::string& text);
};
