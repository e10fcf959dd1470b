#pragma once
// The flow's test scene with the player data on top: a pinned wall clock, a host that answers rewarded videos
// from a script (watched unless told otherwise), and DataManager, which loads the stored records 0.25 s
// after start. The engine starts every run on an empty store in memory, so the stored values are written by
// `store`, which runs once the engine is up and before DataManager loads; the constructor runs until they are
// loaded.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Prefs.h"
#include "flow/FlowScene.h"
#include "platform/NativeHost.h"
#include "platform/Nativebridge.h"
#include "platform/ScriptedHost.h"
#include "progression/DataManager.h"
#include "progression/DateText.h"

namespace progresstest {

// 2026-12-24 17:00:00 UTC.
inline constexpr std::int64_t kNow = 1798131600;
inline constexpr int kToday = static_cast<int>(kNow / 86400);

// A stored stamina record as the game writes it.
inline void StoreRecord(int strength, float left, std::int64_t savedAt, int lastDay = kToday, int dayNum = 0) {
    Prefs::SetInt("curStrength", strength);
    Prefs::SetFloat("curRestoreStrengthTime", left);
    Prefs::SetString("oldDateTime", DateText::Format(savedAt));
    Prefs::SetInt("lastDay", lastDay);
    Prefs::SetInt("dayNum", dayNum);
}

struct ProgressScene {
    explicit ProgressScene(std::int64_t now = kNow, const std::function<void()>& store = {}) : clock(now) {
        if (store) store();
        NativeHost::Install(videos);
        Nativebridge::Create();
        data = GameObject::Create("DataManager")->AddComponent<DataManager>();
        flow.runner.AdvanceSeconds(DataManager::kInitDelay + 0.05f);
    }
    ~ProgressScene() { NativeHost::Install(nullptr); }
    explicit ProgressScene(const std::function<void()>& store) : ProgressScene(kNow, store) {}
    ProgressScene(const ProgressScene&) = delete;
    ProgressScene& operator=(const ProgressScene&) = delete;

    StrengthUI& stamina() { return *flow.stamina; }
    std::string Text(const char* widget) { return flowtest::TextOf(*flow.stamina, widget); }

    FakeClock clock;
    std::shared_ptr<ScriptedHost> videos = std::make_shared<ScriptedHost>(true);
    flowtest::FlowScene flow;
    DataManager* data = nullptr;
};

}  // namespace progresstest
