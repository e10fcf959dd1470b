/*
 * Switches the run to the default preferences store, steps the engine until the player data is in,
 * composes a one-line summary and saves; opening comes before the waiting.
 */
#include "KeptStore.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/Prefs.h"
#include "flow/GameController.h"
#include "progression/DataManager.h"
#include "progression/StrengthUI.h"

namespace KeptStore {

namespace {
constexpr int kLoadFrameLimit = 600;
}  // namespace

void Open() { Prefs::OpenDefault(); }

bool WaitUntilLoaded(HeadlessRunner& runner) {
    for (int frame = 0; frame < kLoadFrameLimit; ++frame) {
        // Fetched anew each frame, as the manager may not exist yet; data already loaded costs no
        // frame.
        const DataManager* data = DataManager::Instance();
        if (data && data->IsLoaded()) return true;
        runner.AdvanceFrames(1);
    }
    return false;
}

std::string Line() {
    const StrengthUI* stamina = StrengthUI::Instance();
    return "store: coins=" + std::to_string(GameController::CoinsCount()) +
           " stamina=" + (stamina ? std::to_string(stamina->curStrength) : std::string("?")) +
           " level=" + std::to_string(GameController::Unlock_ChallengeLevelId());
}

bool Close() { return Prefs::Save(); }

}  // namespace KeptStore
