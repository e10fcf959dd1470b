/*
 * Plays the win panel from the moment it opens to the lucky box that follows, and checks when the
 * coins are paid and how often. The fixture puts a real environment into the flow scene and
 * installs a scripted host that answers video requests. Most tests report coins as arrived by
 * calling the controller directly and then press a button; the last one lets pooled coins fall and
 * fly under physics instead. Time passes only when a test advances the runner, so each delay is
 * stepped over explicitly.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/canvas/Button.h"
#include "engine/canvas/WorldSpaceButtons.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "flow/CameraController.h"
#include "flow/Coin.h"
#include "flow/EnvironmentController.h"
#include "flow/EnvironmentScene.h"
#include "flow/EnvironmentWinPanel.h"
#include "flow/FlowScene.h"
#include "flow/GameController.h"
#include "platform/MiniManage.h"
#include "platform/Nativebridge.h"
#include "platform/ScriptedHost.h"
#include "puzzle/LevelController.h"
#include "puzzle/ObjectPool.h"
#include "puzzle/UITouchHandler.h"

using flowtest::FlowScene;

namespace {

// A scene whose level on the table is main level 0 (6 x 12), with a real environment in place of the
// lifecycle's.
struct WinScene : FlowScene {
    // The base scene is complete before this body runs, so the environment set here replaces
    // whatever the base left in LevelController. The video host already exists too, since its
    // member initializer runs before the body, and it is installed before the bridge is created.
    WinScene() {
        environment = flowtest::MakeEnvironment();
        LevelController::Environment = environment;
        panel = environment->GetEnvironmentWinPanel();
        NativeHost::Install(video);
        Nativebridge::Create();
    }
    // The installed host is global state; clearing it keeps one test's scripted answers from
    // reaching the next test.
    ~WinScene() { NativeHost::Install(nullptr); }

    void Arrive(int coins) {
        // Each call reports one coin as landed, the count that a flying coin would otherwise
        // raise, so a test can stop just short of the last one.
        for (int i = 0; i < coins; ++i) environment->CollectCoin();
    }
    bool ButtonsShown() const { return panel->getX3Button->gameObject().activeSelf(); }
    void ClickNormalButton() { panel->getNormalButton->OnSubmit(); }

    EnvironmentController* environment = nullptr;
    EnvironmentWinPanel* panel = nullptr;
    std::shared_ptr<ScriptedHost> video = std::make_shared<ScriptedHost>(true);
};

}  // namespace

TEST(EnvironmentWinPanel, ButtonsComeWithTheLastCoinAndAWatchedVideoPaysFiveFold) {
    WinScene scene;
    const int balance = GameController::CoinsCount();
    scene.environment->ShowWinPanel(scene.Main(0), 7);
    EXPECT_TRUE(scene.panel->IsCanvasShown());
    EXPECT_FALSE(UITouchHandler::Enabled);
    // Six of the seven coins are in, so buttons and win stage must still be off; the seventh
    // switches both on and gives touch input back.
    scene.Arrive(6);
    EXPECT_FALSE(scene.ButtonsShown());
    EXPECT_FALSE(GameController::WinStage);
    scene.Arrive(1);
    EXPECT_TRUE(scene.ButtonsShown());
    EXPECT_TRUE(GameController::WinStage);
    EXPECT_TRUE(UITouchHandler::Enabled);
    EXPECT_EQ(GameController::CoinsCount(), balance) << "nothing is paid before the player chooses";

    scene.panel->getX3Button->OnSubmit();
    scene.runner.AdvanceFrames(1);  // the host answers on the bridge's next frame
    EXPECT_EQ(scene.video->CountOf("showRewardedVideoAd_Host"), 1);
    EXPECT_EQ(GameController::TurnsAfterRewardVideo, 0);
    // The watched video raises the target from 7 to 7 x 5 = 35. Seven coins have already arrived,
    // so 28 are missing: the next 27 pay nothing and the 28th pays all 35 in one go.
    EXPECT_EQ(scene.environment->winAmountOfCoins, 35);
    EXPECT_FALSE(UITouchHandler::Enabled);
    scene.Arrive(27);
    EXPECT_EQ(GameController::CoinsCount(), balance);
    scene.Arrive(1);
    EXPECT_EQ(scene.environment->collectedAmount, 35);
    EXPECT_EQ(GameController::CoinsCount(), balance + 35);
    EXPECT_TRUE(UITouchHandler::Enabled);
    scene.runner.AdvanceSeconds(0.6f);
    EXPECT_FALSE(scene.panel->IsCanvasShown());
    // With the 0.6 s above this makes 2.6 s, the same span the lucky box test of the game
    // controller allows for the transfer and the box's own delay.
    scene.runner.AdvanceSeconds(2.0f);
    EXPECT_FALSE(GameController::WinStage);
    EXPECT_TRUE(scene.luckyBox->IsShowPanel());
}

TEST(EnvironmentWinPanel, TheCoinsOfAPanelArePaidOnceHoweverTheyAreTaken) {
    WinScene scene;
    const int balance = GameController::CoinsCount();
    scene.environment->ShowWinPanel(scene.Main(0), 7);
    scene.Arrive(7);
    // Taps on the board in the win stage take the coins; a second tap takes nothing more.
    scene.environment->CollectCoins();
    scene.environment->CollectCoins();
    EXPECT_EQ(GameController::CoinsCount(), balance + 7);
    scene.runner.AdvanceSeconds(0.6f);
    // The button still ends the win stage, but the coins were taken by the taps, so the balance
    // stays at plus 7.
    scene.ClickNormalButton();
    EXPECT_EQ(GameController::CoinsCount(), balance + 7);
    EXPECT_FALSE(GameController::WinStage);
    EXPECT_FALSE(GameController::isReturnActive);
    // Reading the last element of an empty list would be undefined, so the test stops here if
    // nothing was reported.
    ASSERT_FALSE(MiniManage::reported.empty());
    EXPECT_EQ(MiniManage::reported.back().name, "GetNormalButton");
    scene.runner.AdvanceSeconds(1.1f);
    EXPECT_TRUE(scene.luckyBox->IsShowPanel());
    EXPECT_FALSE(scene.panel->IsCanvasShown());
}

TEST(EnvironmentWinPanel, AnUnwatchedVideoPaysTheNormalAmountAndLeavesThePanelOpen) {
    WinScene scene;
    // The host reads as watching by default; this makes the same request end unwatched.
    scene.video->watchesVideos = false;
    const int balance = GameController::CoinsCount();
    // Starting from 2 makes both outcomes visible: an unwatched video counts one more turn and
    // gives 3, while a watched one would set the counter to 0.
    GameController::TurnsAfterRewardVideo = 2;
    scene.environment->ShowWinPanel(scene.Main(0), 7);
    scene.Arrive(7);
    scene.panel->getX3Button->OnSubmit();
    scene.runner.AdvanceFrames(1);
    EXPECT_EQ(GameController::CoinsCount(), balance + 7);
    EXPECT_EQ(GameController::TurnsAfterRewardVideo, 3);
    EXPECT_TRUE(scene.panel->IsCanvasShown());
    EXPECT_TRUE(GameController::WinStage);
    scene.runner.AdvanceSeconds(0.6f);
    scene.ClickNormalButton();
    EXPECT_EQ(GameController::CoinsCount(), balance + 7);
}

TEST(EnvironmentWinPanel, ButtonsGetCollidersTheWorldSpaceRayClicks) {
    WinScene scene;
    scene.environment->ShowWinPanel(scene.Main(0), 0);
    ASSERT_TRUE(scene.ButtonsShown()) << "a panel without coins shows its buttons at once";
    scene.runner.AdvanceSeconds(0.6f);
    // The aim is taken from the collider's box in world space, so the ray follows the button
    // wherever the layout has put it. It starts 10 units above the centre and points straight
    // down.
    const Vector3 centre =
        scene.panel->getNormalButton->gameObject().GetComponent<BoxCollider>()->worldBox().center;
    const Ray down(centre + Vector3(0.0f, 10.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f));
    // The click returns the object it hit and also submits the button, which is why the win stage
    // is over on the next line.
    EXPECT_EQ(WorldSpaceButtons::Click(down), &scene.panel->getNormalButton->gameObject());
    EXPECT_FALSE(GameController::WinStage) << "the click took the normal reward";
}

TEST(Coin, RainedCoinsLandOnTheFloorFlyToTheCoinIconAndAreCountedOnce) {
    WinScene scene;
    GameObject* camera = GameObject::Create("Main Camera");
    camera->AddComponent<Camera>();
    camera->AddComponent<CameraController>()->Position({3.0f, 20.0f, -5.0f});
    GameObject* floor = GameObject::Create("Floor");
    floor->tag("Floor");
    // A box one unit thick centred at y = -0.5 has its top face at y = 0, which is where the coins
    // come to rest.
    floor->transform().position({0.0f, -0.5f, 0.0f});
    floor->AddComponent<BoxCollider>(BoxCollider::Desc{Vector3(0.0f), Vector3(200.0f, 1.0f, 200.0f), false});
    const Template coinTemplate{
        "Coin", [](GameObject& coin) {
            coin.AddComponent<Rigidbody>(Rigidbody::Desc{false, true, 1.0f});
            coin.AddComponent<ConstantForce>();
            coin.AddComponent<BoxCollider>(BoxCollider::Desc{Vector3(0.0f), Vector3(1.0f, 0.1f, 1.0f), false});
            coin.AddComponent<Coin>();
        }};
    // The pool starts with 5 coins while the panel asks for 7, so it has to grow by 2 during the
    // rain.
    PoolManager::CreatePool("coins", coinTemplate, 5);
    ObjectPool* pool = PoolManager::GetPool("coins");

    scene.environment->ShowWinPanel(scene.Main(0), 7);
    EXPECT_EQ(pool->ActiveCount(), 7);
    scene.runner.AdvanceSeconds(5.0f);
    // Exactly 7 means that no coin was counted both on arrival and again before its return to the
    // pool.
    EXPECT_EQ(scene.environment->collectedAmount, 7);
    EXPECT_EQ(pool->ActiveCount(), 0) << "every coin went back to the pool";
    EXPECT_TRUE(scene.ButtonsShown());
}
