#pragma once
// The skin products the game ships: two car skins (classic and retro paint) and two environment skins (day
// and dusk) with their prices, each holding the templates of its objects by shop index, and the car definition
// list of the store (the database's car catalogue: entry 1 is the 3 x 6 car the shorten prop puts in place of a
// long one).

#include <memory>
#include <vector>

#include "flow/SkinStore.h"
#include "layouts/SkinIds.h"
#include "level/CarTuning.h"
#include "level/LevelDatabase.h"

class GameObject;

namespace SkinCatalog {

// Prices in coins; the classic cars and the day lot are free.
inline constexpr int kRetroCarsPrice = 200;
inline constexpr int kDuskEnvironmentPrice = 300;

std::vector<std::shared_ptr<const SkinProduct>> Products(const LevelDatabase& database, const CarTuning& cars);

// The skin store on `object`, filled before it wakes (its Awake hands the lookups to the puzzle).
SkinStore* AddStore(GameObject& object, const LevelDatabase& database, const CarTuning& cars);

}  // namespace SkinCatalog
