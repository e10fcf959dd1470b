// The share buttons of the win, lose and lucky-box screens in the real game: a tap sends the screen's share event
// and reaches the host's share method once.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "PlayerRun.h"
#include "engine/canvas/RectTransform.h"
#include "flow/CameraController.h"
#include "platform/MiniManage.h"
#include "progression/LoseGameUI.h"
#include "progression/LuckyBoxUI.h"
#include "progression/WinGameUI.h"

namespace {

using e2e::PlayerRun;

struct ShareCase {
    const char* screen;
    std::function<void()> open;
    const char* event;
};

// The share button on the screen: the lucky box's lies over the lot, on the world-space canvas.
std::optional<Vector2> ShareButtonOnScreen() {
    LuckyBoxUI* box = LuckyBoxUI::Instance();
    GameObject* worldButton = box && box->IsShowPanel() ? box->GetWidgetObject("ShareButton_N") : nullptr;
    if (!worldButton) return ScreenPoint::CentreOf("ShareButton_N");
    const auto corners = worldButton->GetComponent<RectTransform>()->GetWorldCorners();
    const Vector3 p = CameraController::MainCamera->WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
    return Vector2(p.x, p.y);
}

}  // namespace

TEST(ShareButtons, ATapReachesTheHostOnEveryScreenThatOffersIt) {
    const ShareCase cases[] = {
        {"win", [] { WinGameUI::Instance()->ShowWinPanelEvent(true); }, "WinGameShareButton"},
        {"lose", [] { LoseGameUI::Instance()->ShowLosePanelEvent(true); }, "LoseGameShareButton"},
        {"lucky box",
         [] {
             for (MovableController* car : LevelObjectsSpawner::movables)
                 if (car) car->gameObject().SetActive(false);
             LuckyBoxUI::Instance()->ShowPanelLater(true, 0.0f);
         },
         "ShareButton"},
    };
    for (const ShareCase& c : cases) {
        SCOPED_TRACE(c.screen);
        PlayerRun run;
        ASSERT_TRUE(run.ToLevel());
        c.open();
        run.runner.AdvanceSeconds(1.0f);
        ASSERT_EQ(run.host->CountOf("shareRecord_Host"), 0);
        const std::optional<Vector2> share = ShareButtonOnScreen();
        ASSERT_TRUE(share);
        run.runner.Tap(*share);
        run.runner.AdvanceFrames(2);
        EXPECT_EQ(run.host->CountOf("shareRecord_Host"), 1);
        EXPECT_EQ(
            std::count_if(MiniManage::reported.begin(), MiniManage::reported.end(),
                          [&](const AnalyticsEvent& e) { return e.name == c.event && e.eventName == "button"; }),
            1);
    }
}
