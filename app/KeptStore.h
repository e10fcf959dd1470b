#pragma once
// The scripted run's `--keep` option: the run plays on the player's real store instead of a fresh one in
// memory, and reports what the store holds when the run starts (once the player data has loaded, stamina
// caught up for the time the game was closed) and when it ends.

#include <string>

class HeadlessRunner;

namespace KeptStore {

// Opens the platform's store; call once the engine is up (it starts every run on a store in memory).
void Open();
// Runs frames until the player data has loaded (at most a few seconds); false when it never did.
bool WaitUntilLoaded(HeadlessRunner& runner);
// "store: coins=<n> stamina=<n> level=<id>", the level being the highest unlocked challenge level.
std::string Line();
// Writes what is pending; false when the write failed.
bool Close();

}  // namespace KeptStore
