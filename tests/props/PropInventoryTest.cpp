// The per-level prop inventory and the effects that need no board: amounts by the band of parked cars, the
// last use, groups that are not offered, the bounded random removal and the pending shorten count.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/StaticResets.h"
#include "common/TimerManager.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "flow/GameController.h"
#include "level/Level.h"
#include "platform/MiniManage.h"
#include "progression/DataManager.h"
#include "props/PropIndex.h"
#include "props/PropManager.h"
#include "puzzle/LevelObjectsSpawner.h"
#include "puzzle/MovableController.h"

namespace {

// The game's static state as a freshly built scene has it, and an engine to run on.
struct Fresh {
    // Resets on both sides: the test starts from clean static state, and what it leaves there does
    // not reach the next one.
    Fresh() { StaticResets::RunAll(); }
    ~Fresh() { StaticResets::RunAll(); }
};

// The members are built before the constructor body, so the runner is up when the TimerManager is
// created. They go in reverse order: the engine first, then the final reset, which clears static
// state that still refers to its objects.
struct Engine {
    Engine() { GameObject::Create("TimerManager")->AddComponent<TimerManager>(); }
    Fresh fresh;
    HeadlessRunner runner;
};

// A table of parked cars (stage WAITING); `isActive` as a car that has appeared and takes input.
struct Table : Engine {
    // The cars go into the static list from which the props take the number of parked cars, so
    // `parked` alone selects the band.
    explicit Table(int parked, bool active = true) {
        for (int i = 0; i < parked; ++i) {
            auto* car = GameObject::Create("Car")->AddComponent<MovableController>();
            car->isActive = active;
            LevelObjectsSpawner::movables.push_back(car);
        }
    }
};

// Counts equal texts rather than asking whether one occurs, so a message logged twice is noticed.
int Count(const LogCapture& log, const std::string& text) {
    int n = 0;
    for (const LogEntry& e : log.entries()) n += e.text == text ? 1 : 0;
    return n;
}

}  // namespace

TEST(PropInventory, AnAmountFollowsTheBandOfCarsStillParkedAtItsBoundaries) {
    // The default add-steps entry: 40, 30, 25, 20, 15, 10 for >= 80, 60, 50, 40, 30 and fewer.
    for (const auto& [parked, steps] : {std::pair{85, 40},
                                        {80, 40},
                                        {79, 30},
                                        {60, 30},
                                        {59, 25},
                                        {50, 25},
                                        {49, 20},
                                        {40, 20},
                                        {39, 15},
                                        {30, 15},
                                        {29, 10}}) {
        // Built anew for each row; its reset empties the static car list, which would otherwise
        // grow to 85 + 80 cars in the second row.
        Table table(parked);
        DataManager::PropInfors = Level().propInfor();
        // A start other than 0 shows that the amount is added and not assigned: 85 parked cars
        // give 3 + 40 = 43, and 29 give 13.
        GameController::curStepRemain = 3;
        DataManager::UseProp(PropIndex::kAddSteps);
        EXPECT_EQ(GameController::curStepRemain, 3 + steps) << parked << " parked";
        EXPECT_EQ(DataManager::PropInfors[PropIndex::kAddSteps].CurUseTimes, 1);
    }
}

TEST(PropInventory, EachUseReadsItsOwnEntryAndTheLastUseEndsTheProp) {
    Table table(85);
    Level level;
    // Two entries mean two uses. With 85 cars parked the first column applies, so the time goes
    // from 0 to 200 and then to 350; the ones in the other columns would expose a wrong band.
    level.timePropGroup = {{200, 1, 1, 1, 1, 1}, {150, 1, 1, 1, 1, 1}};
    DataManager::PropInfors = level.propInfor();
    GameController::curTimeCountDown = 0.0f;
    DataManager::UseProp(PropIndex::kAddTime);
    EXPECT_FLOAT_EQ(GameController::curTimeCountDown, 200.0f);
    EXPECT_TRUE(GameController::isActiveTimeCountDown) << "the countdown runs again";
    DataManager::UseProp(PropIndex::kAddTime);
    EXPECT_FLOAT_EQ(GameController::curTimeCountDown, 350.0f);
    EXPECT_FALSE(DataManager::CheckPropDataHaveUseTimes(PropIndex::kAddTime));
    EXPECT_EQ(DataManager::CurrentPropTap(PropIndex::kAddTime), nullptr);
    // With both uses gone the call must change neither the time nor the use count, which stays at
    // 2.
    DataManager::UseProp(PropIndex::kAddTime);
    EXPECT_FLOAT_EQ(GameController::curTimeCountDown, 350.0f) << "a spent prop does nothing";
    EXPECT_EQ(DataManager::PropInfors[PropIndex::kAddTime].CurUseTimes, 2);
}

TEST(PropInventory, EmptyOrNegativeGroupsAreNotOfferedAndTheWarningNamesTheLevel) {
    Engine engine;
    Level level;
    level.movePropGroup.clear();
    // The first entry is valid, yet the single -2 in the second one withdraws the whole prop, not
    // just that use.
    level.reducePropGroup = {{1, 1, 1, 1, 1, 1}, {1, 1, -2, 1, 1, 1}};
    LogCapture log;
    // Takes the level's name for its warnings, unlike the direct assignment to PropInfors in the
    // tests above.
    DataManager::LoadPropInfors(level.propInfor(), "main_2");
    EXPECT_FALSE(DataManager::CheckPropDataHaveUseTimes(PropIndex::kRemoveCar));
    EXPECT_FALSE(DataManager::CheckPropDataHaveUseTimes(PropIndex::kShortenCar));
    EXPECT_TRUE(DataManager::CheckPropDataHaveUseTimes(PropIndex::kAddSteps));
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "DataManager: level main_2 offers no prop 2 (its group is empty)"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning,
                     "DataManager: level main_2 gives a negative amount for prop 4; the prop is not offered"));
    EXPECT_TRUE(DataManager::judgeProp(PropIndex::kRemoveCar, true)) << "no use: the caller opens no offer";
}

TEST(PropInventory, WithoutAdsNoUseIsCountedAndEveryUseTakesTheFirstEntry) {
    Table table(10);
    Level level;
    // One entry would normally allow one use. All its bands hold 7, so the number of parked cars
    // plays no part, and three uses give 3 * 7 = 21.
    level.tapsPropGroup = {{7, 7, 7, 7, 7, 7}};
    DataManager::PropInfors = level.propInfor();
    MiniManage::isHaveAD = false;
    GameController::curStepRemain = 0;
    for (int i = 0; i < 3; ++i) DataManager::UseProp(PropIndex::kAddSteps);
    // Ads are on again before the checks, so the use still reported as left shows that none of the
    // three was counted.
    MiniManage::isHaveAD = true;
    EXPECT_EQ(GameController::curStepRemain, 21);
    EXPECT_TRUE(DataManager::CheckPropDataHaveUseTimes(PropIndex::kAddSteps));
}

TEST(PropManager, RandomRemovalGivesUpAfterAThousandMissesAndNeverOnZero) {
    Table table(4, false);  // every car already leaving or not yet playable
    LogCapture log;
    // Asking for no car must not enter the search at all, so nothing is logged.
    PropManager::RemoveRandomCar(0);
    EXPECT_EQ(Count(log, "计算次数过多 强行停止"), 0);
    // No draw can hit an active car, so the search runs to its limit and logs once that it was
    // stopped by force.
    PropManager::RemoveRandomCar(1);
    EXPECT_EQ(Count(log, "计算次数过多 强行停止"), 1);
    LevelObjectsSpawner::movables.clear();
    // The capture goes on counting: a request for two cars on an empty table adds one message, not
    // one per car.
    PropManager::RemoveRandomCar(2);
    EXPECT_EQ(Count(log, "计算次数过多 强行停止"), 2) << "an empty table is no endless loop";
}

TEST(PropManager, ANewShortenOrTransparentUseReplacesThePendingCount) {
    Fresh fresh;
    GameController::IsReduceCar = 2;
    // The new count takes the place of the old one: 2 pending and a use of 1 leave 1, not 3. The
    // transparent count below goes from 3 to 1 in the same way.
    PropManager::ReduceCar(1);
    EXPECT_EQ(GameController::IsReduceCar, 1);
    GameController::IsHyaline = 3;
    PropManager::HyalineCar(1);
    EXPECT_EQ(GameController::IsHyaline, 1);
}
