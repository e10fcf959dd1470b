// What the player sees on the way through the game, checked in the real game through real input where a tap
// leads there: titles that fit the level, labels that follow the level, buttons that answer where they are drawn.

#include <gtest/gtest.h>

#include <string>

#include "PlayerRun.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/render/Camera.h"
#include "flow/CameraController.h"
#include "progression/DataManager.h"
#include "progression/LoseGameUI.h"
#include "progression/WinGameUI.h"
#include "props/GameStatesUI.h"
#include "props/PropTargetHighlight.h"
#include "screens/ChallengeUI.h"
#include "screens/GameUIController.h"
#include "screens/SettingUI.h"
#include "screens/SettingsPanelUI.h"
#include "screens/UIController.h"

namespace {

using e2e::PlayerRun;

std::string TextOf(const std::string& objectName) {
    GameObject* object = GameObject::Find(objectName);
    const Text* text = object ? object->GetComponent<Text>() : nullptr;
    return text ? text->text() : std::string();
}

struct Box {
    float bottom, top;
};

Box BoxOf(const std::string& name) {
    const auto c = GameObject::Find(name)->GetComponent<RectTransform>()->GetWorldCorners();
    return {c[0].y, c[2].y};
}

// Where the text's lines are drawn: its preferred height, centred in its rectangle.
Box LinesOf(const std::string& name) {
    GameObject* object = GameObject::Find(name);
    const Box rect = BoxOf(name);
    const float half = object->GetComponent<Text>()->preferredSize().y / 2;
    const float middle = (rect.bottom + rect.top) / 2;
    return {middle - half, middle + half};
}

bool Apart(Box a, Box b) { return a.top <= b.bottom || b.top <= a.bottom; }

// The props stay off while the first level's tutorial runs: these runs start with it done.
void PastTheDragCarTutorial(PlayerRun& run) {
    Prefs::SetInt(DataManager::kDragCarTutorialKey, 1);
    run.Build();
}

}  // namespace

TEST(Looks, TheLoseScreensTitleSaysWhichKindOfLevelWasLost) {
    for (const bool challenge : {false, true}) {
        SCOPED_TRACE(challenge ? "challenge" : "main");
        PlayerRun run;
        ASSERT_TRUE(run.ToHome());
        if (challenge) {
            GameController::StartGame_ChallengeType(0);
        } else {
            ASSERT_TRUE(run.Tap("MainPlayButton_N"));
        }
        ASSERT_TRUE(run.AdvanceUntil(
            [] { return UITouchHandler::Enabled && GameController::isActiveTimeCountDown; }, 20.0f));
        LoseGameUI::Instance()->ShowLosePanelEvent(true);
        run.runner.AdvanceSeconds(1.0f);
        EXPECT_EQ(TextOf("LoseTitleText_N"), challenge ? LoseGameUI::kChallengeTitle : LoseGameUI::kMainTitle);
    }
}

TEST(Looks, TheStripButtonShowsTheSettingsPictureAgainOnceBackHome) {
    PlayerRun run;
    ASSERT_TRUE(run.ToLevel());
    SettingsPanelUI& look = *SettingsPanelUI::Instance();
    EXPECT_EQ(look.settingButton->sprite(), look.homeSprite) << "in a level the strip's button leads home";
    ASSERT_TRUE(run.Tap("SettingsStripButton"));
    ASSERT_TRUE(run.ToHome());
    EXPECT_EQ(look.settingButton->sprite(), look.settingSprite);
}

// The knob covers one end of its track: a tap on the other end flips the switch too, once.
TEST(Looks, ASettingsSwitchFlipsOnATapOnItsTrack) {
    PlayerRun run;
    ASSERT_TRUE(run.ToHome());
    ASSERT_TRUE(run.Tap("SettingButton_N"));
    run.runner.AdvanceSeconds(0.7f);
    SettingUI& settings = *SettingUI::Instance();
    ASSERT_TRUE(settings.isActiveVibrate);
    const auto track = GameObject::Find("VibrateSliderImage_N")->GetComponent<RectTransform>()->GetWorldCorners();
    const float y = (track[0].y + track[2].y) / 2;
    const float width = track[2].x - track[0].x;
    run.runner.Tap({track[0].x + 0.2f * width, y});  // away from the knob, which is at the "on" end
    run.runner.AdvanceFrames(2);
    EXPECT_FALSE(settings.isActiveVibrate);
    run.runner.Tap({track[0].x + 0.8f * width, y});
    run.runner.AdvanceFrames(2);
    EXPECT_TRUE(settings.isActiveVibrate);
    ASSERT_TRUE(run.Tap("VibrateSliderButton_N"));
    run.runner.AdvanceFrames(2);
    EXPECT_FALSE(settings.isActiveVibrate) << "a tap on the knob flips the switch once";
}

// Watched once, the five-fold offer is spent: it stops pulsing and wears the grey face, not a brown tint.
TEST(Looks, TheUsedFivefoldButtonIsGreyAndStill) {
    PlayerRun run;
    ASSERT_TRUE(run.ToLevel());
    WinGameUI& win = *WinGameUI::Instance();
    win.ShowWinPanelEvent(true);
    run.runner.AdvanceSeconds(1.0f);
    ASSERT_TRUE(run.Tap("GetMulCoinButton_N"));
    run.runner.AdvanceSeconds(0.5f);
    GameObject& button = *GameObject::Find("GetMulCoinButton_N");
    ASSERT_FALSE(win.mulButtonActive) << "the video was watched";
    EXPECT_EQ(button.GetComponent<Image>()->sprite(), win.usedMulButtonSprite);
    EXPECT_EQ(button.GetComponent<Image>()->color(), Color(1.0f));
    for (int i = 0; i < 6; ++i) {
        run.runner.AdvanceSeconds(0.2f);
        EXPECT_EQ(button.transform().localScale(), Vector3(1.0f))
            << "still pulsing after " << (i + 1) * 0.2f << " s";
    }
}

// The transparent offer's two lines stay clear of the uses line, and its pulsing video button, at its largest,
// clear of both.
TEST(Looks, TheTransparentOffersLinesAndItsPulsingButtonDoNotOverlap) {
    PlayerRun run(true, true, false);
    PastTheDragCarTutorial(run);
    ASSERT_TRUE(run.ToLevel());
    const GameStatesUI& hud = *GameStatesUI::Instance();
    const std::size_t transparent = 4;
    GameObject* slot = GameObject::Find("Prop5_S");
    ASSERT_TRUE(slot);
    const auto corners =
        slot->transform().GetChild(0)->gameObject().GetComponent<RectTransform>()->GetWorldCorners();
    run.runner.Tap({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    run.runner.AdvanceSeconds(0.6f);
    ASSERT_TRUE(hud.isShowHyalineCar) << "the offer opened";
    const Box amount = LinesOf(hud.AmountText[transparent]);
    const Box uses = LinesOf(hud.UsesText[transparent]);
    EXPECT_TRUE(Apart(amount, uses)) << amount.bottom << " vs " << uses.top;
    for (int i = 0; i < 12; ++i) {
        run.runner.AdvanceSeconds(1.0f / 12);
        const Box button = BoxOf(hud.GetButton[transparent]);
        EXPECT_TRUE(Apart(button, uses)) << "at " << i << "/12 s the button reaches " << button.top;
        EXPECT_TRUE(Apart(button, BoxOf(hud.NotGetButton[transparent])));
    }
}

// A modal dims and blocks all that lies under it, the top rows included: the stamina bar's video button under
// the challenge map, the strip's home button under an offer.
TEST(Looks, AModalBlocksTheTopRowsUnderIt) {
    PlayerRun run;
    ASSERT_TRUE(run.ToHome());
    ASSERT_TRUE(run.Tap("ChallengeButton_N"));
    run.runner.AdvanceSeconds(0.8f);
    ASSERT_TRUE(ChallengeUI::Instance()->IsShowPanel());
    const int videos = run.host->CountOf("showRewardedVideoAd_Host");
    ASSERT_TRUE(run.Tap("RestoreStrengthByWatchADButton_N"));
    run.runner.AdvanceFrames(2);
    EXPECT_EQ(run.host->CountOf("showRewardedVideoAd_Host"), videos) << "the stamina video under the map";
    ChallengeUI::Instance()->ShowChallengePanelEvent(false);
    run.runner.AdvanceSeconds(0.8f);

    ASSERT_TRUE(run.Tap("MainPlayButton_N"));
    ASSERT_TRUE(
        run.AdvanceUntil([] { return UITouchHandler::Enabled && GameController::isActiveTimeCountDown; }, 20.0f));
    GameStatesUI::Instance()->IsShowRemoveCarEvent(true);
    run.runner.AdvanceSeconds(0.6f);
    ASSERT_TRUE(run.Tap("SettingsStripButton"));
    run.runner.AdvanceSeconds(1.0f);
    EXPECT_TRUE(GameController::isGameStage) << "the strip's home button under the offer took the tap";
}

// The next level's label comes with its steps and time, not after its cars have driven in.
TEST(Looks, TheLevelLabelNamesTheNextLevelAsSoonAsItsCountersDo) {
    PlayerRun run;
    ASSERT_TRUE(run.ToLevel());
    const Text& label = *UIController::GameUI()->levelText;
    ASSERT_EQ(label.text(), "第   1   关");
    GameController::NextLevelNew();
    run.runner.AdvanceFrames(2);
    ASSERT_EQ(GameController::CurrentLevelId(), 1);
    EXPECT_EQ(label.text(), "第   2   关");
    EXPECT_TRUE(label.gameObject().activeInHierarchy());
}

// A bought transparent use waits for a tap on a car: the hint says so and the cars it can act on are lit, both
// until the tap spends it.
TEST(Looks, ABoughtTransparentUseSaysToTapACar) {
    PlayerRun run(true, true, false);
    PastTheDragCarTutorial(run);
    ASSERT_TRUE(run.ToLevel());
    GameObject* slot = GameObject::Find("Prop5_S");
    ASSERT_TRUE(slot);
    ASSERT_TRUE(ScreenPoint::CentreOf(&slot->transform().GetChild(0)->gameObject()));
    run.runner.Tap(*ScreenPoint::CentreOf(&slot->transform().GetChild(0)->gameObject()));
    run.runner.AdvanceSeconds(0.6f);
    ASSERT_TRUE(run.Tap("GetHyalinePropButton_N"));
    run.runner.AdvanceSeconds(0.8f);
    ASSERT_GE(GameController::IsHyaline, 1) << "the use was bought";
    GameObject* hint = GameObject::Find("PropHint");  // found while it shows
    ASSERT_TRUE(hint) << "no hint shows";
    EXPECT_EQ(TextOf("PropHintText"), PropTargetHighlight::kHyalineHint);
    MovableController* car = nullptr;
    for (MovableController* candidate : LevelObjectsSpawner::movables)
        if (candidate && PropTargetHighlight::IsTarget(*candidate)) car = candidate;
    ASSERT_NE(car, nullptr) << "no car is lit";
    run.runner.Tap(e2e::GameSceneRun::ScreenOf(*car));
    run.runner.AdvanceSeconds(0.3f);
    EXPECT_EQ(GameController::IsHyaline, 0) << "the tap spent the use";
    EXPECT_FALSE(hint->activeSelf());
}

// Home after a level looks as home did at the start: the same camera pose and field of view, whatever the
// level played (main level 1 has a narrower view than level 0).
TEST(Looks, TheHomeCameraFramesTheLotAsAtFirstStartAfterAReturn) {
    PlayerRun run;
    ASSERT_TRUE(run.ToHome());
    const Camera& camera = *CameraController::MainCamera;
    const Vector3 position = camera.transform().position();
    const float fieldOfView = camera.fieldOfView();
    ASSERT_TRUE(run.Tap("MainPlayButton_N"));
    ASSERT_TRUE(
        run.AdvanceUntil([] { return UITouchHandler::Enabled && GameController::isActiveTimeCountDown; }, 20.0f));
    GameController::NextLevelNew();
    ASSERT_TRUE(run.AdvanceUntil(
        [] {
            return GameController::CurrentLevelId() == 1 && UITouchHandler::Enabled &&
                   GameController::isActiveTimeCountDown;
        },
        20.0f));
    ASSERT_TRUE(run.Tap("SettingsStripButton"));
    ASSERT_TRUE(run.ToHome());
    run.runner.AdvanceSeconds(2.0f);
    EXPECT_NEAR(camera.fieldOfView(), fieldOfView, 0.01f);
    EXPECT_NEAR(glm::length(camera.transform().position() - position), 0.0f, 0.05f)
        << position.x << " " << position.y << " " << position.z << " then " << camera.transform().position().x
        << " " << camera.transform().position().y << " " << camera.transform().position().z;
}
