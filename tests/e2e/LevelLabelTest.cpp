// The home screen's "第 n 关" label over the top of the level: it stands on a plate like the pills beside
// it, so it reads over any scenery, and the plate comes and goes with it.

#include <vector>

#include "E2eScene.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "flow/GameController.h"
#include "screens/UIController.h"

TEST(GameScene, TheLevelLabelStandsOnItsOwnPlate) {
    e2e::GameSceneRun game(e2e::ShippedContent());
    ASSERT_TRUE(game.built);
    ASSERT_TRUE(game.AdvanceUntil([] { return GameController::StartStage && GameController::isActive; }, 10.0f));
    const Text& label = *UIController::GameUI()->levelText;
    EXPECT_FALSE(label.gameObject().activeInHierarchy());

    GameController::StartGame_MainType();
    ASSERT_TRUE(game.AdvanceUntil([&] { return label.gameObject().activeInHierarchy(); }, 10.0f));
    EXPECT_EQ(label.text(), "第   1   关");
    // Drawn in component order: the plate first, the text over it.
    const std::vector<Graphic*> graphics = label.gameObject().GetComponents<Graphic>();
    ASSERT_EQ(graphics.size(), 2u);
    const auto* plate = dynamic_cast<const Image*>(graphics[0]);
    ASSERT_NE(plate, nullptr);
    EXPECT_TRUE(plate->enabled());
    EXPECT_GE(plate->color().w, 0.5f);
    EXPECT_EQ(graphics[1], &label);
}
