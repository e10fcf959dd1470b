// From launch to the home screen through the screens only: the agreement on a first start (its read box,
// agree, disagree), the second start that skips it, the loading screen's timing and the opening zoom after
// it, and a new player's way from the agreement into a level and back home.

#include <set>
#include <string>

#include "PlayerRun.h"
#include "bot/BotChallengeMap.h"
#include "engine/app/Application.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "flow/CameraController.h"
#include "flow/EnvironmentController.h"
#include "flow/EnvironmentStartPanel.h"
#include "screens/AgreementTextView.h"
#include "screens/LoadingUI.h"

namespace {

using e2e::PlayerRun;

// Null when no object of this name is found, so a test can fail on its own assertion.
Button* ButtonNamed(const char* name) {
    GameObject* object = GameObject::Find(name);
    return object ? object->GetComponent<Button>() : nullptr;
}

bool AgreementShown() {
    GameObject* frame = GameObject::Find("AgreementFrame");
    return frame && frame->activeInHierarchy();
}

}  // namespace

TEST(Agreement, ReadBoxTogglesTheAgreeButtonAndAgreeingStoresItAndLoadsTheGame) {
    PlayerRun run(false);
    ASSERT_TRUE(run.built);
    run.runner.AdvanceFrames(1);
    ASSERT_TRUE(AgreementShown());
    Button* agree = ButtonNamed("AgreeButton");
    ASSERT_NE(agree, nullptr);
    EXPECT_FALSE(agree->interactable());
    // The last of the three taps has to leave the box ticked, or the AgreeButton tap below would
    // find the button disabled.
    for (bool ticked : {true, false, true}) {
        ASSERT_TRUE(run.Tap("ReadBox"));
        EXPECT_EQ(agree->interactable(), ticked);
    }
    ASSERT_TRUE(run.Tap("AgreeButton"));
    EXPECT_EQ(Prefs::GetInt("isAgree"), 1);
    // A scene load takes effect at the end of a frame and the test advances none after the tap, so
    // this check relies on Tap running frames itself.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "SceneTest");
}

// The page makes the agreement's pictures a step at a time before it opens the scene, so that no task of its
// start takes long: every picture the agreement shows must be one of those.
TEST(Agreement, EveryPictureItShowsIsOneMadeAhead) {
    std::set<const Sprite*> ahead;
    for (const auto& picture : FirstScene::Pictures()) ahead.insert(picture().get());
    PlayerRun run(false);
    ASSERT_TRUE(run.built);
    run.runner.AdvanceFrames(1);
    GameObject* canvas = GameObject::Find("AgreementCanvas");
    ASSERT_NE(canvas, nullptr);
    const std::vector<Image*> images = canvas->GetComponentsInChildren<Image>(true);
    EXPECT_GE(images.size(), 10u);
    for (const Image* image : images)
        EXPECT_TRUE(ahead.count(image->sprite().get())) << image->gameObject().name() << " was not made ahead";
}

// The mouse wheel over the text scrolls it as a drag does: down brings later lines, up goes back.
TEST(Agreement, TheTextScrollsWithTheMouseWheel) {
    PlayerRun run(false);
    ASSERT_TRUE(run.built);
    run.runner.AdvanceFrames(1);
    GameObject* area = GameObject::Find("AgreementText");
    ASSERT_TRUE(area);
    AgreementTextView& view = *area->GetComponent<AgreementTextView>();
    ASSERT_GT(view.lineCount(), view.visibleLines);
    const auto corners = area->GetComponent<RectTransform>()->GetWorldCorners();
    const Vector2 over{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    run.runner.Scroll(over, -2.0f);
    EXPECT_EQ(view.firstLine(), 2 * view.linesPerNotch);
    run.runner.Scroll(over, 1.0f);
    EXPECT_EQ(view.firstLine(), view.linesPerNotch);
    run.runner.Scroll({over.x, corners[0].y - 200.0f}, -1.0f);
    EXPECT_EQ(view.firstLine(), view.linesPerNotch) << "the wheel away from the text";
}

TEST(Agreement, AgreeWithoutTheTickDoesNothing) {
    PlayerRun run(false);
    run.runner.AdvanceFrames(1);
    // The tap has to succeed on the disabled button too, so its result says nothing about
    // agreement; the absent key and the panel still showing do.
    ASSERT_TRUE(run.Tap("AgreeButton"));
    run.runner.AdvanceFrames(2);
    EXPECT_FALSE(Prefs::HasKey("isAgree"));
    EXPECT_TRUE(AgreementShown());
}

TEST(Agreement, ASecondStartNeverShowsThePanelAndLoadsTheGameAtOnce) {
    // Capturing starts before the run is built, because both lines are logged during building,
    // ahead of the first frame.
    LogCapture log;
    PlayerRun run(true);
    EXPECT_FALSE(AgreementShown());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "---1"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "AgreePnl--GotoLoading"));
    run.runner.AdvanceFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "SceneTest");
}

TEST(Agreement, AFlagOfAnotherTypeOrValueReadsAsNotAgreed) {
    // The unary plus turns each captureless lambda into a plain function pointer; without it the
    // three closures have three different types and the braced list cannot be deduced.
    for (const auto& store : {+[] { Prefs::SetString("isAgree", "1"); }, +[] { Prefs::SetFloat("isAgree", 1.0f); },
                              +[] { Prefs::SetInt("isAgree", 2); }}) {
        // The third argument holds back the building, so the odd value is stored before Build()
        // brings up the screens that read it.
        PlayerRun run(false, true, false);
        store();
        run.Build();
        run.runner.AdvanceFrames(2);
        EXPECT_TRUE(AgreementShown());
        EXPECT_EQ(SceneManager::GetActiveScene().name(), "FirstScene");
    }
}

TEST(Agreement, DisagreeQuitsOrWhereItCannotSaysWhyAndOffersToReadAgain) {
    {
        // The second argument says whether the application can quit. The braces end this run
        // before the next is built, where quitRequested() has to be false.
        PlayerRun run(false, true);
        run.runner.AdvanceFrames(1);
        ASSERT_TRUE(run.Tap("DisagreeButton"));
        EXPECT_TRUE(Application::quitRequested());
    }
    PlayerRun page(false, false);
    page.runner.AdvanceFrames(1);
    ASSERT_TRUE(page.Tap("DisagreeButton"));
    EXPECT_FALSE(Application::quitRequested());
    EXPECT_FALSE(AgreementShown());
    EXPECT_TRUE(GameObject::Find("QuitNotice"));
    ASSERT_TRUE(page.Tap("ReadAgainButton"));
    EXPECT_TRUE(AgreementShown());
    EXPECT_FALSE(GameObject::Find("QuitNotice"));
}

TEST(LoadingUI, TheBarIsFullAfterOneSecondAndTheFadeStartsThen) {
    PlayerRun run(true);
    run.runner.AdvanceFrames(1);  // the game scene is built at the end of this frame
    LoadingUI* loading = LoadingUI::Instance();
    ASSERT_NE(loading, nullptr);
    int frames = 0;
    // The cap of 200 frames, about 3.3 s at 60 frames a second, turns a bar that never fills into
    // a failed assertion instead of a hang.
    while (!loading->IsLoad() && frames < 200) {
        run.runner.AdvanceFrames(1);
        ++frames;
    }
    ASSERT_TRUE(loading->IsLoad());
    EXPECT_GE(loading->loadingProgress, 1.0f);
    // A frame adds about 1/60, so the upper bound of about 1.033 means the loop ended within two
    // frames of the bar filling.
    EXPECT_LT(loading->loadingProgress, 1.0f + 2.0f / 60.0f);
    EXPECT_NEAR(loading->GetImageFillAmount("LoadingImage_N"), 1.0f, 0.02f);
    EXPECT_TRUE(GameController::IsStartStage());
    run.runner.AdvanceSeconds(0.25f);  // half way through the fade
    GameObject* title = GameObject::Find("TitleImage_N");
    ASSERT_NE(title, nullptr);
    // The whole fade takes 0.5 s; on a linear fade the tolerance of 0.1 is 0.05 s, or three
    // frames.
    EXPECT_NEAR(title->GetComponent<Image>()->alpha(), 0.5f, 0.1f);
    EXPECT_FALSE(GameObject::Find("RightText_N"));
}

TEST(OpeningZoom, ALevelStartedWhileItRunsKeepsItsOwnFieldOfViewAndGetsNoStartPanel) {
    PlayerRun run(true, true, false);
    Prefs::SetInt(GameController::kUnlockChallengeKey, 1);
    run.Build();
    // The zoom begins as the loading panel goes.
    ASSERT_TRUE(run.AdvanceUntil(
        [] {
            const LoadingUI* loading = LoadingUI::Instance();
            return loading && loading->IsLoad() && !loading->IsShowPanel();
        },
        5.0f));
    const std::int64_t zoomStart = run.runner.framesRun();
    const BotChallengeMap::Pointer pointer{
        [&run](Vector2 p) { return run.runner.Tap(p), true; },
        [&run](Vector2 from, Vector2 to) { return run.runner.Drag(from, to), true; },
        [&run](const std::function<bool()>& condition, float seconds, const std::string&) {
            return run.AdvanceUntil(condition, seconds);
        }};
    // Challenge level 1 is framed at another field of view than main level 0, which the zoom opens on.
    ASSERT_TRUE(BotChallengeMap::StartFromCell(1, pointer));
    ASSERT_LT(run.runner.framesRun() - zoomStart, static_cast<int>(CameraController::kZoomDuration * 60.0f));
    run.runner.AdvanceSeconds(CameraController::kZoomDuration + 1.0f);
    const float levelFieldOfView =
        std::clamp(static_cast<float>(GameController::LevelDatabase().GetCameraFOV(1)),
                   CameraController::kMinFieldOfView, CameraController::kMaxFieldOfView);
    ASSERT_NE(levelFieldOfView, CameraController::kStartFieldOfView);
    EXPECT_FLOAT_EQ(CameraController::instance->FieldOfView(), levelFieldOfView);
    const EnvironmentStartPanel* panel = LevelController::Environment->GetEnvironmentStartPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->startCanvas->gameObject().activeSelf());
}

TEST(PlayerPath, ANewPlayerGoesFromTheAgreementToALevelAndBackHomeUsingOnlyTheScreens) {
    PlayerRun run(false);
    run.runner.AdvanceFrames(1);
    ASSERT_TRUE(run.Tap("ReadBox"));
    ASSERT_TRUE(run.Tap("AgreeButton"));
    ASSERT_TRUE(run.ToLevel());
    EXPECT_TRUE(GameController::isGameStage);
    EXPECT_EQ(GameController::CurrentLevelId(), 0);
    // Inside a level the strip's button leads home.
    ASSERT_TRUE(run.Tap("SettingsStripButton"));
    EXPECT_FALSE(GameController::isGameStage);
    EXPECT_TRUE(run.ToHome());
    EXPECT_TRUE(GameController::StartStage);
}
