// The skin shop in the real game: buying refused when the coins are short, a purchase paid once however
// often the button is tapped, selecting a skin that the next level uses without touching the table, a
// stored skin that no longer exists, and taps while a level comes or goes.

#include <string>

#include "PlayerRun.h"
#include "common/PrefKey.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "flow/SkinStore.h"
#include "scenes/SkinCatalog.h"
#include "screens/GameUIController.h"
#include "screens/SkinShopUI.h"
#include "screens/UIController.h"

namespace {

using e2e::PlayerRun;
using e2e::ToastShows;

// The shop open on the home screen with the retro cars previewed.
bool OpenShopAtRetroCars(PlayerRun& run) {
    return run.ToHome() && run.Tap("ShopButton_N") && run.Tap(SkinShopUI::CellName(SkinIds::kRetroCars));
}

std::string ActionText() {
    GameObject* label = GameObject::Find("ActionText_N");
    return label ? label->GetComponent<Text>()->text() : std::string();
}

}  // namespace

TEST(SkinShopUI, BuyingWithTooFewCoinsIsRefusedWithAToast) {
    PlayerRun run;
    GameController::CoinsCount(SkinCatalog::kRetroCarsPrice - 1);
    ASSERT_TRUE(OpenShopAtRetroCars(run));
    ASSERT_TRUE(run.Tap("ActionButton_N"));
    EXPECT_TRUE(ToastShows("金币不足"));
    EXPECT_EQ(GameController::CoinsCount(), SkinCatalog::kRetroCarsPrice - 1);
    EXPECT_FALSE(Prefs::HasKey(SkinShopUI::kOwnedKey));
}

TEST(SkinShopUI, APurchaseIsPaidOnceAndTheSecondTapSelectsTheSkinForTheNextLevel) {
    PlayerRun run;
    GameController::CoinsCount(500);
    ASSERT_TRUE(OpenShopAtRetroCars(run));
    EXPECT_EQ(ActionText(), "购买  200 金币");
    ASSERT_TRUE(run.Tap("ActionButton_N"));
    EXPECT_EQ(GameController::CoinsCount(), 300);
    EXPECT_EQ(ActionText(), "使用");
    ASSERT_TRUE(run.Tap("ActionButton_N"));
    ASSERT_TRUE(run.Tap("ActionButton_N"));
    EXPECT_EQ(GameController::CoinsCount(), 300);
    EXPECT_EQ(ActionText(), "使用中");
    EXPECT_EQ(TypedPrefs::GetInt(PrefKey::CarSkinID), SkinIds::kRetroCars);
    ASSERT_TRUE(GameController::CharacterSkinProduct());
    EXPECT_EQ(GameController::CharacterSkinProduct()->id, SkinIds::kRetroCars);
    // The table stays empty on the home screen; the next level comes with the new cars.
    EXPECT_TRUE(LevelObjectsSpawner::IsMovablesEmpty());
    ASSERT_TRUE(run.Tap("CloseShopButton_N"));
    ASSERT_TRUE(run.AdvanceUntil([] { return UIController::GameUI()->shopButton->enabled(); }, 1.0f));
    run.runner.AdvanceSeconds(0.6f);
    ASSERT_TRUE(run.ToLevel());
    EXPECT_FALSE(LevelObjectsSpawner::IsMovablesEmpty());
    EXPECT_EQ(GameController::CharacterSkinProduct()->id, SkinIds::kRetroCars);
}

TEST(SkinShopUI, AStoredSkinThatNoLongerExistsFallsBackToTheDefaultWithAWarning) {
    LogCapture log;
    PlayerRun run(true, true, false);
    TypedPrefs::SetInt(PrefKey::CarSkinID, 99);
    run.Build();
    ASSERT_TRUE(run.ToHome());
    ASSERT_TRUE(GameController::CharacterSkinProduct());
    EXPECT_EQ(GameController::CharacterSkinProduct()->id, SkinIds::kClassicCars);
    EXPECT_TRUE(log.ContainsFragment("there is no skin 99"));
}

TEST(SkinShopUI, TapsWhileALevelIsTakenAwayChangeNothing) {
    PlayerRun run;
    GameController::CoinsCount(500);
    ASSERT_TRUE(run.ToLevel());
    // Back home: the level's objects are still leaving and the menu buttons do not answer yet.
    ASSERT_TRUE(run.Tap("SettingsStripButton"));
    run.runner.AdvanceFrames(2);
    ASSERT_FALSE(GameUIController::isBtnUse);
    UIController::GameUI()->ShopButton();
    SkinShopUI* shop = SkinShopUI::Instance();
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(shop->IsShowPanel());
    EXPECT_FALSE(shop->Buy(SkinIds::kDuskEnvironment));
    shop->Select(SkinIds::kRetroCars);
    EXPECT_EQ(GameController::CoinsCount(), 500);
    EXPECT_EQ(GameController::CharacterSkinProduct()->id, SkinIds::kClassicCars);
    EXPECT_TRUE(run.ToHome());
}

TEST(SkinShopUI, AnOwnedListWithGarbageKeepsTheIdsItCanRead) {
    Prefs::SetString(SkinShopUI::kOwnedKey, "12,x,,99999999999,2");
    SkinProduct dusk;
    dusk.id = SkinIds::kDuskEnvironment;
    dusk.price = 300;
    SkinProduct retro;
    retro.id = SkinIds::kRetroCars;
    retro.price = 200;
    SkinProduct other;
    other.id = 5;
    other.price = 10;
    EXPECT_TRUE(SkinShopUI::IsOwned(dusk));
    EXPECT_TRUE(SkinShopUI::IsOwned(retro));
    EXPECT_FALSE(SkinShopUI::IsOwned(other));
}
