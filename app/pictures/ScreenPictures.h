#pragma once
// Every screen of the game opened by name in its usual state, for its picture (`lotescape --screen NAME
// --screenshot FILE`, and scripts/pictures for all of them). Each entry builds the scenes it needs on a fresh
// store in the runner's application and plays the frames and taps that lead to its screen; false (logged)
// when the screen could not be reached.
//
// A new screen is one line in the table of ScreenPictures.cpp and an opener, which the helpers below keep
// short (for example: Home(runner), then press the screen's button and let it settle).

#include <string>
#include <vector>

class HeadlessRunner;

struct ScreenEntry {
    const char* name;
    const char* description;
    bool (*open)(HeadlessRunner& runner);
};

namespace ScreenPictures {

const std::vector<ScreenEntry>& All();
const ScreenEntry* Find(const std::string& name);

// Helpers for openers: the home screen of a returning player (agreement stored, loading passed, opening
// zoom over); a level in play (main level 0, cars in place; a new player sees its tutorial); a button
// pressed by its object's name.
bool Home(HeadlessRunner& runner);
bool InLevel(HeadlessRunner& runner, bool newPlayer = false);
bool Press(HeadlessRunner& runner, const std::string& objectName);
// A tap on the centre of the named object's first child (a slot's button).
bool PressFirstChild(HeadlessRunner& runner, const std::string& objectName);

}  // namespace ScreenPictures
