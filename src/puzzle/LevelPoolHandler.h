#pragma once
// One pool per element definition of the level database: "Obstacle_<catalogue index>" for obstacles and
// "Movable_<width>x<length>" for cars (so car definitions of one footprint share the first one's pool). Each
// starts with 5 copies of the definition's visual object in the selected skin and grows on demand. A skin
// change deletes and rebuilds the pools of its kind.

#include <map>

#include "level/ElementDefinitions.h"
#include "puzzle/ObjectPool.h"

class LevelPoolHandler {
public:
    static constexpr int kInitialPoolSize = 5;

    static std::map<const Obstacle*, ObjectPool*> obstaclePools;
    static std::map<const MovableObject*, ObjectPool*> movablePools;

    static void InitPools();
    static void InitObstaclePools();
    static void InitMovablePools();
    // The definition's pool, or null (logged) for a definition no pool was made for.
    static ObjectPool* GetObstaclePool(const Obstacle* definition);
    static ObjectPool* GetMovablePool(const MovableObject* definition);
    static void ReturnObstaclesToPool();
    static void ReturnMovablesToPool();
    static void ReturnEverythingToPool();
    static void DeleteObstaclePools();
    static void DeleteMovablesPools();
    // Forgets the maps (a scene starting clean).
    static void Reset();
};
