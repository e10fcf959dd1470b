/*
 * Checks how object pools lend and take back copies, and how the level pools are built on top of
 * them. The plain pool tests need only a running engine and a trivial template, while the
 * LevelPoolHandler tests use a whole PuzzleScene for its definitions and templates. PoolManager
 * keeps its pools by name in static state, so a plain test resets it before creating one. Objects
 * are destroyed with a delay, which is why a frame is run before a copy is expected to be gone.
 */
#include <gtest/gtest.h>

#include <set>

#include "PuzzleScene.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "flow/GameController.h"
#include "puzzle/LevelObjectsSpawner.h"
#include "puzzle/LevelPoolHandler.h"
#include "puzzle/MovableController.h"
#include "puzzle/ObjectPool.h"
#include "puzzle/SkinTemplates.h"

namespace {

// Builds an object with nothing but a name, which is enough where only identity, count and active
// state matter.
Template Crate() {
    return Template{"crate", [](GameObject& root) { root.name("crate"); }};
}

}  // namespace

TEST(ObjectPool, HandsOutCopiesGrowsWhenEmptyAndTakesThemBack) {
    HeadlessRunner runner;
    PoolManager::Reset();
    ObjectPool* pool = PoolManager::CreatePool("crates", Crate(), 5);
    EXPECT_EQ(pool->Count(), 5);
    EXPECT_EQ(pool->ActiveCount(), 0);
    std::set<GameObject*> taken;
    // Two more than the pool holds: the sixth and seventh requests make it grow from 5 to 7.
    for (int i = 0; i < 7; ++i) {
        GameObject* crate = pool->GetPooledObject();
        ASSERT_NE(crate, nullptr);
        EXPECT_TRUE(crate->activeSelf());
        taken.insert(crate);
    }
    // A set drops duplicates, so seven entries mean that no copy was lent twice.
    EXPECT_EQ(taken.size(), 7u);
    EXPECT_EQ(pool->Count(), 7);
    // The set is ordered by address, so this is an arbitrary copy and not necessarily the first
    // one lent.
    GameObject* back = *taken.begin();
    pool->ReturnToPool(back);
    EXPECT_FALSE(back->activeSelf());
    EXPECT_EQ(pool->ActiveCount(), 6);
    // The returned copy is the only free one, so it has to come back and the pool may not grow
    // past 7.
    EXPECT_EQ(pool->GetPooledObject(), back);
    EXPECT_EQ(pool->Count(), 7);
    pool->ReturnAllToPool();
    EXPECT_EQ(pool->ActiveCount(), 0);
    PoolManager::Reset();
}

TEST(ObjectPool, AFixedPoolRunsOutAndStrangersAreRefused) {
    HeadlessRunner runner;
    PoolManager::Reset();
    LogCapture logs;
    // The last argument turns growth off, so the third request gets null and a log entry where the
    // pool above would have made a new copy.
    ObjectPool* pool = PoolManager::CreatePool("fixed", Crate(), 2, false);
    EXPECT_NE(pool->GetPooledObject(), nullptr);
    EXPECT_NE(pool->GetPooledObject(), nullptr);
    EXPECT_EQ(pool->GetPooledObject(), nullptr);
    EXPECT_TRUE(logs.ContainsFragment("no free object"));
    GameObject* stranger = GameObject::Create("stranger");
    pool->ReturnToPool(stranger);
    // A refused object is left as it was. Had the pool accepted it, it would now be inactive like
    // a returned copy.
    EXPECT_TRUE(stranger->activeSelf());
    EXPECT_TRUE(logs.ContainsFragment("not one of its copies"));
    PoolManager::Reset();
}

TEST(ObjectPool, NamesAreUniqueAndPoolsOfAGoneSceneAreReplaced) {
    PoolManager::Reset();
    {
        HeadlessRunner runner;
        LogCapture logs;
        ObjectPool* first = PoolManager::CreatePool("coins", Crate(), 1);
        // While the scene lives, a taken name gives back the existing pool and logs an error. The
        // size of 3 is ignored, so the pool keeps its single copy.
        EXPECT_EQ(PoolManager::CreatePool("coins", Crate(), 3), first);
        EXPECT_EQ(logs.Count(LogLevel::Error), 1);
        EXPECT_EQ(first->Count(), 1);
    }
    // There is deliberately no reset between the two runners: the name is still registered, but
    // its pool belonged to the scene that ended with the block above.
    HeadlessRunner next;
    LogCapture logs;
    ObjectPool* fresh = PoolManager::CreatePool("coins", Crate(), 3);
    EXPECT_EQ(fresh->Count(), 3);
    EXPECT_EQ(logs.Count(LogLevel::Error), 0);
    PoolManager::Reset();
}

TEST(ObjectPool, DestroyingAPoolDestroysItsCopies) {
    HeadlessRunner runner;
    PoolManager::Reset();
    ObjectPool* pool = PoolManager::CreatePool("doomed", Crate(), 2);
    // The weak reference lets the test see the copy's end without keeping it alive or touching a
    // dead object.
    WeakRef<GameObject> copy(pool->GetPooledObject());
    PoolManager::DestroyPool("doomed");
    EXPECT_EQ(PoolManager::GetPool("doomed"), nullptr);
    // The name is free at once, but the copy is only gone after the next frame.
    runner.AdvanceFrames(1);
    EXPECT_FALSE(copy);
}

TEST(LevelPoolHandler, OnePoolPerDefinitionNamedByIndexOrFootprint) {
    PuzzleScene scene;
    for (int i = 0; i < scene.database.ObstaclesCount(); ++i) {
        const ObjectPool* pool = LevelPoolHandler::GetObstaclePool(scene.database.obstacles[i].get());
        ASSERT_NE(pool, nullptr);
        EXPECT_EQ(pool->name(), "Obstacle_" + std::to_string(i));
        EXPECT_EQ(pool->Count(), LevelPoolHandler::kInitialPoolSize);
    }
    // Obstacle pools are named by index, car pools by width and length, so a 3 x 5 car leads to
    // "Movable_3x5".
    EXPECT_EQ(LevelPoolHandler::GetMovablePool(scene.Car(5).get())->name(), "Movable_3x5");
    EXPECT_EQ(LevelPoolHandler::GetMovablePool(scene.Car(9).get())->name(), "Movable_3x9");
}

TEST(LevelPoolHandler, DefinitionsOfOneFootprintShareTheFirstOnesPool) {
    PuzzleScene scene;
    // The twin is a different definition with the same 3 x 5 footprint, so both ask for the same
    // pool name. The second request logs the one error expected below and is given the first pool.
    auto twin = std::make_shared<MovableObject>(*scene.Car(5));
    twin->shopIndex = 1;
    scene.database.movableObjects.push_back(twin);
    // The game holds its own copy of the database and would not see the twin without a new one.
    scene.game->levelDatabase = std::make_shared<LevelDatabase>(scene.database);
    LogCapture logs;
    // The scene's constructor has already built the pools, so they are removed before being built
    // from the enlarged catalogue.
    LevelPoolHandler::DeleteMovablesPools();
    LevelPoolHandler::InitMovablePools();
    EXPECT_EQ(LevelPoolHandler::GetMovablePool(twin.get()), LevelPoolHandler::GetMovablePool(scene.Car(5).get()));
    EXPECT_EQ(logs.Count(LogLevel::Error), 1);
    // A definition no pool was made for is reported, not spawned.
    const MovableObject stranger;
    EXPECT_EQ(LevelPoolHandler::GetMovablePool(&stranger), nullptr);
    EXPECT_EQ(logs.Count(LogLevel::Error), 2);
}

TEST(LevelPoolHandler, ASkinChangeRebuildsThePoolsOverTheNewObjects) {
    PuzzleScene scene;
    scene.Play(MakeLevel({20, 20}, {{scene.Car(5), {2, 10}, 0, false}}));
    WeakRef<GameObject> oldCopy(&scene.CarAt(0).gameObject());
    std::vector<Template> painted = scene.carTemplates;
    for (Template& t : painted) {
        // The old builder is copied before it is replaced. A lambda that reached it through t
        // would end up calling itself.
        auto build = t.build;
        t.build = [build](GameObject& root) {
            build(root);
            root.tag("Painted");
        };
    }
    // The lookup refers to the local vector, so that vector has to live for as long as pools are
    // being built from it.
    SkinTemplates::SetCarLookup([&painted](int i) { return &painted.at(static_cast<std::size_t>(i)); });
    LevelPoolHandler::DeleteMovablesPools();
    LevelPoolHandler::InitMovablePools();
    scene.runner.AdvanceFrames(1);
    EXPECT_FALSE(oldCopy);
    // The car on the table was a copy from the deleted pool, so the spawner's list has to let go
    // of it too.
    EXPECT_TRUE(LevelObjectsSpawner::IsMovablesEmpty());
    GameObject* copy = LevelPoolHandler::GetMovablePool(scene.Car(5).get())->GetPooledObject();
    EXPECT_TRUE(copy->CompareTag("Painted"));
}
