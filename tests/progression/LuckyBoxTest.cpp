/*
 * Drives a lucky box panel through its widgets and checks which clicks pay coins, which of them
 * ask the scripted host for a rewarded video, and what opening and leaving the panel set off. The
 * tests build a scene, open the panel through its delayed show, press buttons and advance a frame
 * so that the host's answer can arrive. Coins and ad requests live outside the panel and add up
 * over a test, so the checks work on differences or running totals. That needs the static state to
 * be reset before the scene is built.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "common/StaticResets.h"
#include "common/TimerManager.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "flow/GameController.h"
#include "platform/MiniManage.h"
#include "platform/NativeHost.h"
#include "platform/Nativebridge.h"
#include "platform/ScriptedHost.h"
#include "progression/LuckyBoxUI.h"
#include "puzzle/LevelController.h"
#include "ui/UIManager.h"
#include "ui/UISubManager.h"

namespace {

GameObject* Widget(const std::string& name, Transform& parent) {
    return &RectTransform::Create(name, &parent)->gameObject();
}

// A lucky box panel with three boxes, as the scene builds it, and a host that answers videos from a script.
struct LuckyBoxScene {
    LuckyBoxScene() {
        // No game controller or level lifecycle here to reset the game's static state: the current level of
        // an earlier test's scene is gone.
        StaticResets::RunAll();
        // Cleared by hand in addition to the resets, since the pointer would otherwise still lead
        // to a level that went with its scene.
        LevelController::CurrentLevel = nullptr;
        // The host goes in before the bridge and the panel exist, so whatever they ask for during
        // start-up already reaches the scripted one.
        NativeHost::Install(videos);
        Nativebridge::Create();
        GameObject::Create("TimerManager")->AddComponent<TimerManager>();
        GameObject::Create("UIManager")->AddComponent<UIManager>();
        GameObject* panel = Widget("LuckyBoxUI", GameObject::Create("Canvas")->transform());
        GameObject* content = Widget("Content", panel->transform());
        // The object names count from 1, Box1_S to Box3_S, while Click and Badge take a zero-based
        // index into boxList.
        for (int i = 0; i < 3; ++i) {
            GameObject* box = Widget("Box" + std::to_string(i + 1) + "_S", content->transform());
            GameObject* button = Widget("BoxButton_N", box->transform());
            button->AddComponent<Image>();
            button->AddComponent<Button>();
            Widget("ADImage_N", box->transform())->AddComponent<Image>();
            GameObject* plate = Widget("GetCoinPanel_N", box->transform());
            plate->AddComponent<Image>();
            Widget("CoinImage_N", plate->transform())->AddComponent<Image>();
            Widget("GetCoinText_N", plate->transform())->AddComponent<Text>();
        }
        for (const char* name : {"ForgetBoxButton_N", "ShareButton_N"}) {
            GameObject* button = Widget(name, content->transform());
            button->AddComponent<Image>();
            button->AddComponent<Button>();
        }
        // Added once the whole widget tree stands, so that start-up code can find the children by
        // name. The frame that follows lets start-up finish before a test opens the panel.
        lucky = panel->AddComponent<LuckyBoxUI>();
        runner.AdvanceFrames(1);
    }
    // The installed host is shared by the whole process; it is taken out here so that a later test
    // does not get this scene's answers.
    ~LuckyBoxScene() { NativeHost::Install(nullptr); }

    void Open() {
        lucky->ShowPanelLater(true, 1.0f);
        // 0.1 s more than the delay of 1.0 s, so the show has happened when Open returns.
        runner.AdvanceSeconds(1.1f);
    }
    // Submits the button directly, without a pointer event. The index must be below boxList's
    // size; a missing group or button leaves the click without effect, but the frame still runs.
    void Click(int box) {
        if (UISubManager* group = lucky->GetUISubManager(lucky->boxList[static_cast<std::size_t>(box)].boxName))
            if (GameObject* button = group->GetWidgetObject("BoxButton_N"))
                button->GetComponent<Button>()->OnSubmit();
        runner.AdvanceFrames(1);  // the host answers a video on the next frame
    }
    // A missing group or badge counts as not shown.
    bool Badge(int box) {
        UISubManager* group = lucky->GetUISubManager(lucky->boxList[static_cast<std::size_t>(box)].boxName);
        GameObject* badge = group ? group->GetWidgetObject("ADImage_N") : nullptr;
        return badge && badge->activeSelf();
    }

    // Declared first, so the engine runs before the constructor body creates objects, and it is
    // destroyed after the other members.
    HeadlessRunner runner;
    std::shared_ptr<ScriptedHost> videos = std::make_shared<ScriptedHost>(true);
    LuckyBoxUI* lucky = nullptr;
};

// 0 is not among the amounts, so a click that pays nothing is told apart from a paid one.
bool IsBonus(int coins) { return coins == 100 || coins == 200 || coins == 500; }

}  // namespace

TEST(LuckyBoxUI, FirstBoxFreeTheOthersByVideoEachPayingOnce) {
    LuckyBoxScene scene;
    scene.Open();
    ASSERT_TRUE(scene.lucky->IsShowPanel());
    ASSERT_EQ(scene.lucky->boxList.size(), 3u);

    struct Step {
        int box;
        bool watched;       // the video's answer, when the box needs one
        bool pays;          // coins credited by this click
        int videoRequests;  // requests so far
    };
    // The order matters, because the boxes keep their state from row to row. The request count
    // runs 0, 0, 1, 2, 3, 3: the refused video for box 0 counts as well, so its second try is
    // request 2, and the last click on the open box 2 adds none.
    const Step steps[] = {
        {1, true, true, 0},    // the first box opened is free
        {1, true, false, 0},   // an open box does nothing
        {0, false, false, 1},  // a video not watched changes nothing
        {0, true, true, 2},   {2, true, true, 3}, {2, true, false, 3},
    };
    // Starting from 0 relies on the reset having emptied the coins; old coins would show up in the
    // first difference.
    int coins = 0;
    for (const Step& step : steps) {
        // Replaced before each click, so an answer left unused by a free or open box cannot pass
        // to the next video.
        scene.videos->videoAnswers = {step.watched};
        scene.Click(step.box);
        const int paid = GameController::CoinsCount() - coins;
        coins = GameController::CoinsCount();
        EXPECT_EQ(step.pays, IsBonus(paid)) << "box " << step.box << " paid " << paid;
        if (!step.pays) {
            EXPECT_EQ(paid, 0) << "box " << step.box;
        }
        EXPECT_EQ(scene.videos->CountOf("showRewardedVideoAd_Host"), step.videoRequests) << "box " << step.box;
        // Once the free opening is spent, the two closed boxes carry the video badge and the
        // opened one does not.
        if (step.box == 1 && step.pays) {
            EXPECT_TRUE(scene.Badge(0));
            EXPECT_TRUE(scene.Badge(2));
            EXPECT_FALSE(scene.Badge(1));
        }
    }
    for (const Box& box : scene.lucky->boxList) EXPECT_TRUE(box.isOpen) << box.boxName;
    // A second answer to a box's video finds it open.
    scene.lucky->UnLockBox(0);
    EXPECT_EQ(GameController::CoinsCount(), coins);
}

TEST(LuckyBoxUI, EveryOpeningStartsClosedAndABoxAnswersOneClickOnce) {
    LuckyBoxScene scene;
    // The panel is opened again without being closed in between, so it is the opening itself that
    // must reset the boxes.
    for (int opening = 0; opening < 3; ++opening) {
        scene.Open();
        for (const Box& box : scene.lucky->boxList) EXPECT_FALSE(box.isOpen || box.isNeedWatchAD);
        scene.Click(0);
        // Read after the first click, because the count goes on over all three openings; only the
        // one request of the second box is expected on top.
        const int requests = scene.videos->CountOf("showRewardedVideoAd_Host");
        scene.Click(1);
        EXPECT_EQ(scene.videos->CountOf("showRewardedVideoAd_Host"), requests + 1) << "opening " << opening;
    }
}

TEST(LuckyBoxUI, TheThreeRewardsComeWithEqualChance) {
    LuckyBoxScene scene;
    scene.Open();
    // A fixed seed makes the draws repeat from run to run, so the tolerance below cannot fail by
    // chance.
    Random::Seed(7);
    std::map<int, int> counts;
    constexpr int kOpenings = 3000;
    for (int i = 0; i < kOpenings; ++i) {
        // Closes the boxes again without the delay of a full opening; a box still open would pay 0
        // and add a fourth key to the map.
        scene.lucky->InitBox();
        const int before = GameController::CoinsCount();
        scene.Click(0);
        counts[GameController::CoinsCount() - before] += 1;
    }
    ASSERT_EQ(counts.size(), 3u);
    // 3000 openings give 1000 expected per amount with a tolerance of 150, so 850 to 1150 passes.
    // The size check above has already ruled out other amounts.
    for (const int bonus : {100, 200, 500}) EXPECT_NEAR(counts[bonus], kOpenings / 3, kOpenings / 20) << bonus;
}

TEST(LuckyBoxUI, LeavingStartsTheNextLevelOnceAndTheOpeningAsksForAnInterstitial) {
    LuckyBoxScene scene;
    const int before = MiniManage::interstitialsShown;
    scene.Open();
    EXPECT_EQ(MiniManage::interstitialsShown, before + 1);
    GameObject* leave = scene.lucky->GetWidgetObject("ForgetBoxButton_N");
    ASSERT_NE(leave, nullptr);
    // Both presses fall in the same frame, with no update between them, so the first one must
    // block the second at once; the single report below shows that it did.
    leave->GetComponent<Button>()->OnSubmit();
    leave->GetComponent<Button>()->OnSubmit();
    EXPECT_FALSE(scene.lucky->IsShowPanel());
    int left = 0;
    for (const AnalyticsEvent& e : MiniManage::reported) left += e.name == "DoNotOpenBoxButton" ? 1 : 0;
    EXPECT_EQ(left, 1);
}
