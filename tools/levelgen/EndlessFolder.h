#pragma once
// `levelgen endless A B DIR`: a content folder like content/ (main levels, tuning, tutorials, fonts as
// shipped) whose challenge list is exactly the generated challenge levels A to B, as the game makes them, so
// every tool that reads content/ can check them. Prints each level's measures and time, then a table of the
// measures by band of fifty levels.

#include <filesystem>

namespace EndlessFolder {

int Write(const std::filesystem::path& content, int first, int last, const std::filesystem::path& out);

// "N HASH" for each level number given, as the game makes it from the content's catalogues.
int PrintHashes(const std::filesystem::path& content, int count, char** numbers);

}  // namespace EndlessFolder
