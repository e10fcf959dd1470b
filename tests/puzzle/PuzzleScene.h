#pragma once
// A hand-built play field for puzzle tests: a clean engine with the puzzle's layers, a small catalogue of car
// and obstacle definitions whose templates carry the real components, the level lifecycle and spawner
// components, the timer service, and an environment with a road trigger on each side of the lot.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "level/ElementDefinitions.h"
#include "level/Level.h"
#include "level/LevelDatabase.h"

class EnvironmentController;
class GameController;
class MovableController;
class ObstacleController;
class Transform;

struct PuzzleScene {
    PuzzleScene();
    ~PuzzleScene();

    // Catalogue: cars 3x5, 3x6, 3x9; obstacles 1x1, 3x1 and a 3x1 that retracts.
    std::shared_ptr<const MovableObject> Car(int length) const;
    std::shared_ptr<const Obstacle> Post() const { return database.obstacles[0]; }
    std::shared_ptr<const Obstacle> Fence() const { return database.obstacles[1]; }

    // Puts the level on the table and spawns it at full scale, every car ready to move.
    void Play(const Level& level);
    MovableController& CarAt(int index) const;
    ObstacleController& ObstacleAt(int index) const;

    // Drags car `index` by the screen-space delta a finger would make (press minus current is what TryMove
    // gets).
    void Move(int index, Vector2 fingerTravel);
    // Runs frames until the predicate holds; fails the test when it does not within the budget.
    template <typename Predicate>
    void RunUntil(Predicate predicate, int maxFrames = 600) {
        ASSERT_TRUE(runner.AdvanceUntil(predicate, maxFrames));
    }

    HeadlessRunner runner;
    LevelDatabase database;
    GameController* game = nullptr;
    std::vector<Template> carTemplates;
    std::vector<Template> obstacleTemplates;
    EnvironmentController* environment = nullptr;
    // Road triggers along the top, right and bottom edges (their end points far off), any other road: left.
    Transform* topRoad = nullptr;
    Transform* rightRoad = nullptr;
    Transform* bottomRoad = nullptr;
    Transform* leftRoad = nullptr;
    Level level;
};

// A level of the given size with cars and obstacles placed by record.
Level MakeLevel(Vector2 size, std::vector<MovableObjectData> cars, std::vector<ObstacleData> obstacles = {});
