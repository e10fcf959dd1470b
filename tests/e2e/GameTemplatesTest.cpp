// What play relies on in the templates of every skin: cars parked cell to cell never touch each other or
// the floor, their controller reaches the tilting body and its renderer; obstacles block their footprint on
// layer 9; skins chosen in the store replace the cars and the environment, and the level is still won.

#include <string>

#include "E2eScene.h"
#include "art/EnvironmentPalette.h"
#include "bot/Bot.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "flow/GameController.h"
#include "flow/SkinStore.h"
#include "level/ElementDefinitions.h"
#include "puzzle/LevelController.h"
#include "puzzle/LevelObjectsSpawner.h"
#include "puzzle/ObstacleController.h"
#include "puzzle/PuzzleLayers.h"
#include "scenes/CarTemplates.h"
#include "scenes/GameLooks.h"
#include "scenes/ObstacleTemplates.h"
#include "scenes/SkinCatalog.h"

namespace {

Aabb BoxOf(const BoxCollider& collider) { return collider.bounds(); }

}  // namespace

// Every car type is built in both skins, and copies are set one footprint apart, the closest the
// grid allows. For a footprint of 3 x 5 cells the copies stand at z = 5 and x = 3, so the shared
// cell borders lie at z = 2.5 and x = 1.5, and each collider has to end before its border.
TEST(GameTemplates, CarsParkedCellToCellNeverTouchAndReachTheirBody) {
    HeadlessRunner runner;
    for (CarSkin skin : {CarSkin::Classic, CarSkin::Retro}) {
        for (int t = 0; t < kCarTypeCount; ++t) {
            const auto type = static_cast<CarType>(t);
            SCOPED_TRACE(std::string(CarModels::Name(type)) + " skin " + std::to_string(static_cast<int>(skin)));
            const Vector2Int cells = CarModels::Footprint(type);
            // The order in the braces matters: 60 comes back as acceleration and 12 as maxSpeed in
            // the checks below. Explicit numbers show that the tuning passed in reaches the
            // controller.
            const Template car = CarTemplates::Make(type, skin, CarTuning{60.0f, 12.0f});
            // Three copies: one, its neighbour in the next cells along its length, one beside it.
            GameObject* a = Instantiate(car, Vector3(0.0f), Quaternion(1, 0, 0, 0));
            GameObject* ahead = Instantiate(car, Vector3(0, 0, cells.y), Quaternion(1, 0, 0, 0));
            GameObject* beside = Instantiate(car, Vector3(cells.x, 0, 0), Quaternion(1, 0, 0, 0));
            const Aabb box = BoxOf(*a->GetComponent<BoxCollider>());
            // The comparison is strict, so two boxes that merely share a face fail too. A gap has
            // to remain between parked neighbours.
            EXPECT_LT(box.max.z, BoxOf(*ahead->GetComponent<BoxCollider>()).min.z);
            EXPECT_LT(box.max.x, BoxOf(*beside->GetComponent<BoxCollider>()).min.x);
            EXPECT_GT(box.min.y, 0.0f);  // off the floor, whose top is the ground
            // This copy stands at the origin, so its cells reach half a footprint to each side:
            // for 3 x 5 cells, x from -1.5 and z up to 2.5.
            EXPECT_GE(box.min.x, -cells.x * 0.5f);
            EXPECT_LE(box.max.z, cells.y * 0.5f);

            EXPECT_EQ(a->layer(), PuzzleLayers::kMovable);
            ASSERT_NE(a->GetComponent<Rigidbody>(), nullptr);
            EXPECT_TRUE(a->GetComponent<Rigidbody>()->isKinematic());
            const auto* controller = a->GetComponent<MovableController>();
            ASSERT_NE(controller, nullptr);
            EXPECT_EQ(controller->maxSpeed, 12.0f);
            EXPECT_EQ(controller->acceleration, 60.0f);
            ASSERT_NE(controller->collidablePart, nullptr);
            // The body is turned a quarter turn about y relative to its parent, so code that tilts
            // it has to reckon in these turned local axes.
            EXPECT_NEAR(controller->collidablePart->localEulerAngles().y, 90.0f, 1e-3f);
            ASSERT_NE(controller->movableRenderer, nullptr);
            // The renderer has to sit on the very object that collidablePart points to; otherwise
            // tilting that part would leave the visible mesh behind.
            EXPECT_EQ(&controller->movableRenderer->transform(), controller->collidablePart);
            EXPECT_NE(controller->exhaustParticle, nullptr);
            EXPECT_NE(controller->hitParticle, nullptr);
            EXPECT_EQ(controller->MaterialGroup, GameLooks::CarPaints(skin));
            // The copies go at once, because the next pass puts its own on the same spots.
            for (GameObject* o : {a, ahead, beside}) DestroyImmediate(o);
        }
    }
}

// Each obstacle template is built in both environment skins, and its blocking collider is measured
// against the footprint of its model.
TEST(GameTemplates, ObstaclesBlockTheirFootprintOnLayer9) {
    HeadlessRunner runner;
    // This is the definition handed to the one moving obstacle. Its isMoving flag and both
    // movement steps are looked for on the controller afterwards.
    auto retractable = std::make_shared<Obstacle>();
    retractable->shopIndex = ObstacleTemplates::kRetractableBollard;
    retractable->isMoving = true;
    retractable->movementData = {{1, 0.6f, {0, -1.2f, 0}, false}, {2, 0.6f, {0, 0, 0}, true}};
    for (EnvironmentSkin skin : {EnvironmentSkin::Day, EnvironmentSkin::Dusk}) {
        for (int i = 0; i < ObstacleTemplates::kCount; ++i) {
            SCOPED_TRACE("shop index " + std::to_string(i));
            const bool moving = i == ObstacleTemplates::kRetractableBollard;
            // Only the retractable bollard gets a definition. The others are made with a null one
            // and have to come out as not moving, with no movement steps.
            GameObject* o = Instantiate(ObstacleTemplates::Make(i, skin, moving ? retractable : nullptr));
            // The retractable bollard has its own shop index but is measured by the footprint of
            // obstacle type 0, so its index must not be cast to ObstacleType here.
            const Vector2Int cells = ObstacleModels::Footprint(static_cast<ObstacleType>(moving ? 0 : i));
            const auto* obstacle = o->GetComponent<ObstacleController>();
            ASSERT_NE(obstacle, nullptr);
            EXPECT_EQ(o->layer(), PuzzleLayers::kObstacle);
            ASSERT_NE(obstacle->blockingCollider, nullptr);
            const Aabb box = BoxOf(*obstacle->blockingCollider);
            // The box may fall short of its cells by less than 0.2 in all: a footprint one cell
            // wide needs a width above 0.8 and below 1.
            EXPECT_GT(box.max.x - box.min.x, cells.x - 0.2f);
            EXPECT_LT(box.max.x - box.min.x, static_cast<float>(cells.x));
            EXPECT_GT(box.max.z - box.min.z, cells.y - 0.2f);
            EXPECT_NE(obstacle->collidablePart, nullptr);
            EXPECT_EQ(obstacle->isMoving, moving);
            EXPECT_EQ(obstacle->movementData.size(), moving ? 2u : 0u);
            DestroyImmediate(o);
        }
    }
    // kCount is one past the last valid index. Make answers it with an empty template, which
    // converts to false.
    EXPECT_FALSE(
        static_cast<bool>(ObstacleTemplates::Make(ObstacleTemplates::kCount, EnvironmentSkin::Day, nullptr)));
}

TEST(GameScene, SkinsChosenInTheStoreReplaceCarsAndEnvironment) {
    e2e::GameSceneRun game(e2e::ShippedContent());
    ASSERT_TRUE(game.built);
    ASSERT_TRUE(game.AdvanceUntil([] { return GameController::StartStage && GameController::isActive; }, 10.0f));

    // In the menu, as the shop would: the environment is replaced at once and lights the scene its way.
    SkinStore& store = *SkinStore::Instance();
    // The old pointer is kept only to compare addresses. It must not be dereferenced once the skin
    // has changed, since the environment it names has been replaced.
    const EnvironmentController* dayEnvironment = LevelController::Environment;
    store.SelectProduct(SkinIds::kRetroCars);
    store.SelectProduct(SkinIds::kDuskEnvironment);
    game.runner.AdvanceFrames(2);
    ASSERT_TRUE(GameController::characterSkinProduct && GameController::environmentSkinProduct);
    EXPECT_EQ(GameController::characterSkinProduct->id, SkinIds::kRetroCars);
    EXPECT_EQ(GameController::environmentSkinProduct->id, SkinIds::kDuskEnvironment);
    EXPECT_NE(LevelController::Environment, dayEnvironment);
    EXPECT_EQ(CameraController::MainCamera->backgroundColor(),
              EnvironmentPalettes::For(EnvironmentSkin::Dusk).sky);

    // The level comes in the new car skin and is won by pointer events.
    GameController::StartGame_MainType();
    // The empty print function keeps the bot's own output out of the test log.
    BotOptions options;
    options.print = [](const std::string&) {};
    int retroCars = 0;
    // The paints are counted when the bot finds the level playable, while the cars are still there
    // to be looked at.
    options.onPlayable = [&](LevelType, int) {
        for (const MovableController* car : LevelObjectsSpawner::movables)
            retroCars += car->MaterialGroup == GameLooks::CarPaints(CarSkin::Retro) ? 1 : 0;
    };
    Bot bot(game.runner, options);
    EXPECT_TRUE(bot.PlayLevel(LevelType::main, 0)) << bot.report().failure;
    // This has to be an ASSERT, because front() on an empty vector in the next line would be
    // undefined behaviour.
    ASSERT_EQ(bot.report().levels.size(), 1u);
    // The two numbers agree only if the whole lot wears the retro paints: with 8 cars reported, 7
    // matches would fail.
    EXPECT_EQ(retroCars, bot.report().levels.front().cars);
}
