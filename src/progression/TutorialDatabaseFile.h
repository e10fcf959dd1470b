#pragma once
// The swipe-tutorial database as a file (content/tutorials/tutorials.json): a list of entries, each naming its
// level by "challenge" (challenge index) or "main" (main group index) and listing its steps, a car index and
// a swipe direction ("Left", "Top", "Right", "Down") each. An entry whose level does not exist, or a step
// with an unknown direction or a car the level does not have, is skipped with a warning; a file that is no
// such list (or nests deeper than any such list) gives no tutorials.

#include <string>
#include <string_view>

#include "progression/TutorialController.h"

class LevelDatabase;

namespace TutorialDatabaseFile {

TutorialDatabase Parse(std::string_view text, const LevelDatabase& levels, const std::string& fileName);
TutorialDatabase Load(const std::string& path, const LevelDatabase& levels);

}  // namespace TutorialDatabaseFile
