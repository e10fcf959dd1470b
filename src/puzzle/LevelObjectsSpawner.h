#pragma once
// Turns the records of the level on the table into live cars and obstacles taken from their pools, keeps the
// lists of what is on the table, and plays the bounce with which a level comes and goes. Its state is static
// so every part reaches it without a reference; the lists are reset when the component is created (the game
// scene is built). Routines are run by whoever starts them:
// owner->StartCoroutine(LevelObjectsSpawner::SpawnBounceCars()).

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "level/ElementData.h"

class Level;
class MovableController;
class ObstacleController;

// An overlap box on the ground: centre and extent along world x and z.
struct Cutting {
    Vector2 startPos{0.0f};
    Vector2 areaVe2{0.0f};
};

// A parked car as it stands, kept across a rebuild of the car pools (a car skin change).
struct ParkedCar {
    MovableObjectData record;
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 scale{1.0f};
    Vector3 offset{0.0f};
    bool isActive = false;
    bool isInteractable = true;
    bool isHyaline = false;
};

class LevelObjectsSpawner : public Behaviour {
public:
    static std::vector<MovableController*> movables;
    static std::vector<ObstacleController*> obstacles;
    static bool isFinishCar;
    static bool isFinishObstacle;
    static float movableScale;
    static float obstacleScale;

    static int MovablesCount() { return static_cast<int>(movables.size()); }
    static bool IsMovablesEmpty() { return movables.empty(); }
    static bool IsFinishCar() { return isFinishCar; }
    static bool IsFinishObstacle() { return isFinishObstacle; }
    static float MovableScale() { return movableScale; }
    static float ObstacleScale() { return obstacleScale; }
    static MovableController* GetCar(int index) { return movables.at(static_cast<std::size_t>(index)); }

    // Spawning the level on the table (LevelController::CurrentLevel), at scale 1 or 0.
    static void SpawnObstacles(bool scaled);
    static Routine SpawnCars(bool scaled);
    static Routine SpawnBounceObstacles();
    static Routine SpawnBounceCars();
    static Routine HideBounceObstacles(bool isFinish);
    static Routine HideBounceCars(bool isFinish);

    // Seconds one bounce wave takes for what is on the table (logged), and stepped by a level's record
    // counts.
    static float GetDelayTime();
    static float GetDelayTime(const Level& level);
    // Seconds between two objects of a wave of n: cars, and obstacles appearing.
    static float StepTime(int count);
    static float ObstacleSpawnStepTime(int count);

    // The cars of the list that are still parked, as they stand.
    static std::vector<ParkedCar> ParkedCars();
    // After the car pools were rebuilt: the list holds these cars, each taken from its new pool and put back
    // as it stood. Cars that had begun to leave went with the old pools and do not come back.
    static void RespawnParkedCars(const std::vector<ParkedCar>& cars);

    // A shorter car where a long one stood (shorten prop), on whole cells inside the long car's; `offset` is
    // not used.
    static void ChangeOneCar(const MovableObjectData& data, Vector3 position, Vector3 offset);
    static void RemoveCar(MovableController* movable);
    static void DisableMovables();
    static void SetInteractables(MovableController* car);
    static void ResetInteractables();

    static bool CheckLevelIsFinish() { return isFinishCar && isFinishObstacle; }
    static bool CheckIsLastCar();
    static bool CheckCarIsMoving();
    static bool CheckExsitLongCar();
    static int GetRestCar();
    // Parked cars that stand still: not driving toward the road nor bumping back.
    static int GetStillCars();

    // Transparent cars that overlap no other car turn solid.
    static void freshHyaline();
    // Boxes that touch or overlap.
    static bool xiangjiao(const Cutting& theCut, const Cutting& oneCut);

    // Back to the state of a fresh scene.
    static void ResetState();

protected:
    void Awake() override { ResetState(); }
};
