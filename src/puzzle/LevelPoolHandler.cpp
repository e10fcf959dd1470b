/*
 * Maps each car and obstacle definition to the pool its copies come from, so spawning needs only
 * the definition pointer. InitPools builds both maps from the level database and the templates of
 * the current skin, the getters look pools up, and the Delete functions destroy a kind so that it
 * can be built again. The keys are addresses of definitions owned elsewhere, so the maps hold good
 * only while those definitions stay alive.
 */
#include "puzzle/LevelPoolHandler.h"

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "flow/GameController.h"
#include "level/LevelDatabase.h"
#include "puzzle/SkinTemplates.h"
#include "puzzle/UITouchHandler.h"

std::map<const Obstacle*, ObjectPool*> LevelPoolHandler::obstaclePools;
std::map<const MovableObject*, ObjectPool*> LevelPoolHandler::movablePools;

namespace {

// A definition whose skin has no object gets an empty pool under its name: spawning from it logs and skips.
const Template& OrEmpty(const Template* prefab) {
    // Static because a reference to it is returned and must outlive the call.
    static const Template empty;
    return prefab ? *prefab : empty;
}

// A definition of size 2 by 4 gives "Movable_2x4"; anything else of that size gives the same name
// and so the same pool.
std::string FootprintName(const MovableObject& definition) {
    return "Movable_" + std::to_string(definition.fieldElement.size.x) + "x" +
           std::to_string(definition.fieldElement.size.y);
}

template <typename Definition>
void ReturnAll(const std::map<const Definition*, ObjectPool*>& pools) {
    // A pool shared by two definitions is visited twice here, so returning must tolerate a repeat.
    for (const auto& [definition, pool] : pools) pool->ReturnAllToPool();
}

// Definitions may share a pool: names first, then each pool once.
template <typename Definition>
void DeleteAll(std::map<const Definition*, ObjectPool*>& pools) {
    // Names are gathered while the pools still exist, and the set drops the repeats of shared
    // pools. The map is emptied before the first pool goes, so no lookup can meet a destroyed one.
    std::set<std::string> names;
    for (const auto& [definition, pool] : pools) names.insert(pool->name());
    pools.clear();
    for (const std::string& name : names) PoolManager::DestroyPool(name);
}

template <typename Definition>
ObjectPool* Find(const std::map<const Definition*, ObjectPool*>& pools, const Definition* definition,
                 const char* kind) {
    // find, not operator[], which would insert a null pool for an unknown definition, and
    // ReturnAll would then dereference it.
    const auto it = pools.find(definition);
    if (it != pools.end()) return it->second;
    Log::Error(std::string("LevelPoolHandler: no pool for the ") + kind + " definition " +
               (definition ? "\"" + definition->name + "\"" : std::string("(none)")));
    return nullptr;
}

}  // namespace

void LevelPoolHandler::InitPools() {
    // Clearing drops only the pointers; pools are destroyed through the Delete functions.
    obstaclePools.clear();
    movablePools.clear();
    InitObstaclePools();
    InitMovablePools();
}

void LevelPoolHandler::InitObstaclePools() {
    const LevelDatabase& database = GameController::LevelDatabase();
    for (int i = 0; i < database.ObstaclesCount(); ++i) {
        // The index becomes part of the pool's name, so obstacles never share a pool.
        const Obstacle* definition = database.obstacles[static_cast<std::size_t>(i)].get();
        obstaclePools[definition] =
            PoolManager::CreatePool("Obstacle_" + std::to_string(i),
                                    OrEmpty(SkinTemplates::TemplateOf(*definition)), kInitialPoolSize, true);
    }
}

void LevelPoolHandler::InitMovablePools() {
    const LevelDatabase& database = GameController::LevelDatabase();
    for (const auto& definition : database.movableObjects) {
        movablePools[definition.get()] = PoolManager::CreatePool(
            FootprintName(*definition), OrEmpty(SkinTemplates::TemplateOf(*definition)), kInitialPoolSize, true);
    }
    // The shorten prop's car may come from the skin store's own list.
    for (const auto& definition : SkinTemplates::movableinitObjects) {
        // Runs after the database loop, so a definition listed in both places keeps the pool it
        // already has. Empty entries are skipped.
        if (!definition || movablePools.count(definition.get())) continue;
        movablePools[definition.get()] = PoolManager::CreatePool(
            FootprintName(*definition), OrEmpty(SkinTemplates::TemplateOf(*definition)), kInitialPoolSize, true);
    }
}

ObjectPool* LevelPoolHandler::GetObstaclePool(const Obstacle* definition) {
    return Find(obstaclePools, definition, "obstacle");
}

ObjectPool* LevelPoolHandler::GetMovablePool(const MovableObject* definition) {
    return Find(movablePools, definition, "car");
}

void LevelPoolHandler::ReturnObstaclesToPool() { ReturnAll(obstaclePools); }

void LevelPoolHandler::ReturnMovablesToPool() { ReturnAll(movablePools); }

void LevelPoolHandler::ReturnEverythingToPool() {
    ReturnObstaclesToPool();
    ReturnMovablesToPool();
}

void LevelPoolHandler::DeleteObstaclePools() { DeleteAll(obstaclePools); }

void LevelPoolHandler::DeleteMovablesPools() {
    // Presses are dropped while the cars they may concern still exist.
    UITouchHandler::CancelPresses();
    DeleteAll(movablePools);
}

void LevelPoolHandler::Reset() {
    obstaclePools.clear();
    movablePools.clear();
}
