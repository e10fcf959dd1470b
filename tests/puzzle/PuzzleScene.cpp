/*
 * Builds the play field the puzzle tests run on. The constructor clears the static services, makes
 * a catalogue of definitions with one template for each, sets up the game, level and environment
 * objects and finally creates the pools. Play then puts roads around a level and spawns it from
 * those pools, after which a test drives it through CarAt, ObstacleAt and Move. The order in the
 * constructor matters: pools are made from the game's database and the template lookups, so both
 * must be in place before InitPools.
 */
#include "PuzzleScene.h"

#include "common/TimerManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "flow/EnvironmentController.h"
#include "flow/GameController.h"
#include "level/CarTuning.h"
#include "puzzle/GameAudioController.h"
#include "puzzle/LevelController.h"
#include "puzzle/LevelObjectsSpawner.h"
#include "puzzle/LevelPoolHandler.h"
#include "puzzle/MovableController.h"
#include "puzzle/ObjectPool.h"
#include "puzzle/ObstacleController.h"
#include "puzzle/PuzzleLayers.h"
#include "puzzle/SkinTemplates.h"

namespace {

// Cars are 3 wide, and the index is also the position of the car's template in carTemplates, so
// the two must be kept in step.
std::shared_ptr<MovableObject> CarDefinition(int index, int length) {
    auto car = std::make_shared<MovableObject>();
    car->name = "Movable3x" + std::to_string(length);
    car->shopIndex = index;
    car->fieldElement.size = {3, length};
    return car;
}

// Only a moving obstacle gets steps. Their durations of 0.1, 0.4, 0.1 and 0.4 s make a round of
// one second, which the obstacle tests rely on.
std::shared_ptr<Obstacle> ObstacleDefinition(int index, Vector2Int size, bool moving) {
    auto obstacle = std::make_shared<Obstacle>();
    obstacle->name = "Obstacle" + std::to_string(index);
    obstacle->shopIndex = index;
    obstacle->fieldElement.size = size;
    obstacle->isMoving = moving;
    if (moving) {
        // Down out of the way for 0.5 s, then back up.
        obstacle->movementData = {{0, 0.1f, {0, -1.2f, 0}, false},
                                  {0, 0.4f, {0, -1.2f, 0}, false},
                                  {0, 0.1f, {0, 0, 0}, true},
                                  {0, 0.4f, {0, 0, 0}, true}};
    }
    return obstacle;
}

// A car as its template builds it: solid body box on "Movable", kinematic body, a tilting body child at local
// yaw 90.
Template CarTemplate(const MovableObject& definition) {
    const Vector2 size = definition.Size();
    // The speeds the game ships with.
    static const CarTuning tuning =
        CarTuning::Load(std::string(LOTESCAPE_SOURCE_DIR) + "/content/tuning/cars.json").value_or(CarTuning{});
    // The builder runs later, once for each copy a pool makes, so it holds the size by value
    // instead of referring to the definition. The tuning is static: it is read once per test run
    // and falls back to the defaults of CarTuning when the file cannot be loaded.
    return Template{definition.name, [size](GameObject& root) {
                        root.layer(PuzzleLayers::kMovable);
                        // One unit high and centred at 0.5, the box rests on the ground, with the
                        // width along x and the length along z.
                        root.AddComponent<BoxCollider>(
                            BoxCollider::Desc{.center = {0, 0.5f, 0}, .size = {size.x, 1.0f, size.y}});
                        root.AddComponent<Rigidbody>();
                        GameObject* body = GameObject::Create("Body", &root.transform());
                        body->transform().localEulerAngles({0, 90, 0});
                        auto* car = root.AddComponent<MovableController>();
                        car->collidablePart = &body->transform();
                        car->acceleration = tuning.acceleration;
                        car->maxSpeed = tuning.maxSpeed;
                    }};
}

// The blocking box sits on "Part", which the steps move, while a hit tilts the separate "Body". A
// tilt therefore never turns the box that cars run into.
Template ObstacleTemplate(const Obstacle& definition) {
    const Vector2 size = definition.Size();
    const bool moving = definition.isMoving;
    const std::vector<MoveData> steps = definition.movementData;
    return Template{definition.name, [size, moving, steps](GameObject& root) {
                        root.layer(PuzzleLayers::kObstacle);
                        GameObject* part = GameObject::Create("Part", &root.transform());
                        // The collider is on this child and not on the root, so the child needs
                        // the layer as well.
                        part->layer(PuzzleLayers::kObstacle);
                        auto* box = part->AddComponent<BoxCollider>(
                            BoxCollider::Desc{.center = {0, 0.5f, 0}, .size = {size.x, 1.0f, size.y}});
                        GameObject* body = GameObject::Create("Body", &root.transform());
                        auto* obstacle = root.AddComponent<ObstacleController>();
                        obstacle->collidablePart = &body->transform();
                        obstacle->movablePart = &part->transform();
                        obstacle->blockingCollider = box;
                        obstacle->isMoving = moving;
                        obstacle->movementData = steps;
                    }};
}

// The box is a trigger, so cars can enter the road without being stopped by it.
Transform* RoadTrigger(const char* name, Vector3 centre, Vector3 size) {
    GameObject* road = GameObject::Create(name);
    road->transform().position(centre);
    road->AddComponent<BoxCollider>(BoxCollider::Desc{.size = size, .isTrigger = true});
    return &road->transform();
}

Transform* EndPoint(Vector3 position) {
    GameObject* point = GameObject::Create("EndPoint");
    point->transform().position(position);
    return &point->transform();
}

}  // namespace

PuzzleScene::PuzzleScene() {
    // These services are static and may still hold pools, lookups and sounds from the scene of an
    // earlier test, so they are cleared before anything is built.
    PuzzleLayers::Setup();
    GameAudioController::Reset();
    PoolManager::Reset();
    LevelPoolHandler::Reset();
    SkinTemplates::Reset();

    for (int length : {5, 6, 9}) {
        // The size is read before the template is added, so lengths 5, 6 and 9 get the indices 0,
        // 1 and 2, the same as their templates.
        database.movableObjects.push_back(CarDefinition(static_cast<int>(carTemplates.size()), length));
        carTemplates.push_back(CarTemplate(*database.movableObjects.back()));
    }
    // The indices are written out and have to match the order of the list, since the lookup below
    // uses them as positions. Post, Fence and the bollard tests also pick by position.
    database.obstacles = {ObstacleDefinition(0, {1, 1}, false), ObstacleDefinition(1, {3, 1}, false),
                          ObstacleDefinition(2, {3, 1}, true)};
    for (const auto& o : database.obstacles) obstacleTemplates.push_back(ObstacleTemplate(*o));
    // Both lookups hold a pointer to this scene, which is why the destructor removes them. An
    // index outside the catalogue throws.
    SkinTemplates::SetCarLookup([this](int i) { return &carTemplates.at(static_cast<std::size_t>(i)); });
    SkinTemplates::SetObstacleLookup([this](int i) { return &obstacleTemplates.at(static_cast<std::size_t>(i)); });
    SkinTemplates::movableinitObjects = database.movableObjects;

    GameObject::Create("Timers")->AddComponent<TimerManager>();
    // The game controller holds the content; its start-up sequence is not part of these scenes, so it stays
    // switched off.
    game = GameObject::Create("Game")->AddComponent<GameController>();
    // The game gets a copy, so a test that changes the scene's database later has to assign a new
    // copy and rebuild the pools.
    game->levelDatabase = std::make_shared<LevelDatabase>(database);
    game->gameConfigurations.collisionData = {{2, 0.08f, 6.0f}, {15, 0.1f, -2.5f}, {14, 0.06f, 0.0f}};
    game->enabled(false);
    GameController::curStepRemain = 1000;
    GameController::isActiveTimeCountDown = true;

    GameObject* levelObject = GameObject::Create("Level");
    levelObject->AddComponent<LevelController>();
    levelObject->AddComponent<LevelObjectsSpawner>();
    environment = GameObject::Create("Environment")->AddComponent<EnvironmentController>();
    LevelController::Environment = environment;
    // Comes last, because it needs the game's database and both lookups.
    LevelPoolHandler::InitPools();
}

// Drops the lookups, which would otherwise point at a scene that no longer exists.
PuzzleScene::~PuzzleScene() { SkinTemplates::Reset(); }

// Finds the car by its length and returns null for a length outside the catalogue, so callers have
// to ask for 5, 6 or 9.
std::shared_ptr<const MovableObject> PuzzleScene::Car(int length) const {
    for (const auto& car : database.movableObjects)
        if (car->fieldElement.size.y == length) return car;
    return nullptr;
}

void PuzzleScene::Play(const Level& toPlay) {
    // The level is copied into the scene because CurrentLevel keeps a plain pointer to it, and
    // tests often pass a temporary.
    level = toPlay;
    const Vector2 s = level.size;
    // The roads are 3 wide, touch the lot and reach 10 past both of its ends, so they overlap at
    // the corners. For a 20 x 30 lot the top road covers x from -10 to 30 and z from 30 to 33.
    topRoad = RoadTrigger("TopRoad", {s.x / 2, 0.5f, s.y + 1.5f}, {s.x + 20, 1, 3});
    rightRoad = RoadTrigger("RightRoad", {s.x + 1.5f, 0.5f, s.y / 2}, {3, 1, s.y + 20});
    bottomRoad = RoadTrigger("BottomRoad", {s.x / 2, 0.5f, -1.5f}, {s.x + 20, 1, 3});
    leftRoad = RoadTrigger("LeftRoad", {-1.5f, 0.5f, s.y / 2}, {3, 1, s.y + 20});
    // Every turn ends heading right of the way the car left the lot: the roads run round counter-clockwise.
    environment->topRoad = topRoad;
    environment->rightRoad = rightRoad;
    environment->bottomRoad = bottomRoad;
    // End points lie on the middle line of their road, 40 beyond the lot. For a 20 x 30 lot the
    // top road ends at (60, 0, 31.5).
    environment->topRoadEndPoint = EndPoint({s.x + 40, 0, s.y + 1.5f});
    environment->rightRoadEndPoint = EndPoint({s.x + 1.5f, 0, -40});
    environment->bottomRoadEndPoint = EndPoint({-40, 0, -1.5f});
    environment->leftOutRoadEndPoint = EndPoint({-1.5f, 0, s.y + 40});
    // The current level is set before anything is spawned, since the spawner is not handed a
    // level.
    LevelController::CurrentLevel = &level;
    LevelObjectsSpawner::SpawnObstacles(true);
    LevelController::instance->StartCoroutine(LevelObjectsSpawner::SpawnCars(true));
    // Set by hand, because Play does not go through the level start that otherwise fills this
    // counter.
    GameController::remainingCars = static_cast<int>(level.movableObjects.size());
    for (MovableController* car : LevelObjectsSpawner::movables) car->isActive = true;
    // Start runs on the next frame; it clears isActive, so the cars are armed once more after it.
    runner.AdvanceFrames(1);
    for (MovableController* car : LevelObjectsSpawner::movables) car->isActive = true;
}

// The index is a place in the spawner's current list, not in the level's records. When a car
// leaves the table the later ones move up, so a test that follows one car should keep the
// reference. The index must name a car that is there.
MovableController& PuzzleScene::CarAt(int index) const { return *LevelObjectsSpawner::GetCar(index); }

ObstacleController& PuzzleScene::ObstacleAt(int index) const {
    return *LevelObjectsSpawner::obstacles.at(static_cast<std::size_t>(index));
}

// TryMove takes the press position minus the current one, the reverse of the finger's travel: a
// drag of (0, 80) is passed on as (0, -80).
void PuzzleScene::Move(int index, Vector2 fingerTravel) { CarAt(index).TryMove(-fingerTravel); }

Level MakeLevel(Vector2 size, std::vector<MovableObjectData> cars, std::vector<ObstacleData> obstacles) {
    Level level(size);
    level.movableObjects = std::move(cars);
    level.obstacles = std::move(obstacles);
    return level;
}
