/*
 * Turns the level database and car tuning into shop products and hands them to a store component.
 * AddStore calls Products, which builds two car skins from CarTemplates and two environment skins
 * from ObstacleTemplates plus one EnvironmentTemplate. Nothing is cached here, so each call to
 * Products makes a fresh set.
 */
#include "scenes/SkinCatalog.h"

#include "engine/core/GameObject.h"
#include "scenes/CarTemplates.h"
#include "scenes/EnvironmentTemplate.h"
#include "scenes/ObstacleTemplates.h"

namespace SkinCatalog {

namespace {

std::shared_ptr<const SkinProduct> CarSkinProduct(int id, const char* name, int price, CarSkin skin,
                                                  const CarTuning& cars) {
    auto product = std::make_shared<SkinProduct>();
    product->id = id;
    product->price = price;
    product->type = ProductType::CarSkin;
    product->name = name;
    // The push order fixes the slot: the template for CarType value i lands at objects[i].
    for (int i = 0; i < kCarTypeCount; ++i)
        product->objects.push_back(CarTemplates::Make(static_cast<CarType>(i), skin, cars));
    return product;
}

// The catalogue's definition of a shop index, for the step cycle of a moving obstacle.
std::shared_ptr<const Obstacle> DefinitionAt(const LevelDatabase& database, int shopIndex) {
    // Matches on the stored shopIndex, not on the position in the list; null entries are skipped
    // and the first match wins.
    for (const auto& definition : database.obstacles)
        if (definition && definition->shopIndex == shopIndex) return definition;
    return nullptr;
}

std::shared_ptr<const SkinProduct> EnvironmentSkinProduct(int id, const char* name, int price,
                                                          EnvironmentSkin skin, const LevelDatabase& database) {
    auto product = std::make_shared<SkinProduct>();
    product->id = id;
    product->price = price;
    product->type = ProductType::EnvironmentSkin;
    product->name = name;
    // An index without a definition still gets its template, made with a null definition, so later
    // obstacles keep their slots: objects[i] stays shop index i.
    for (int i = 0; i < ObstacleTemplates::kCount; ++i)
        product->objects.push_back(ObstacleTemplates::Make(i, skin, DefinitionAt(database, i)));
    product->environment = EnvironmentTemplate::Make(skin);
    return product;
}

}  // namespace

std::vector<std::shared_ptr<const SkinProduct>> Products(const LevelDatabase& database, const CarTuning& cars) {
    return {CarSkinProduct(SkinIds::kClassicCars, "经典车辆", 0, CarSkin::Classic, cars),
            CarSkinProduct(SkinIds::kRetroCars, "复古车辆", kRetroCarsPrice, CarSkin::Retro, cars),
            EnvironmentSkinProduct(SkinIds::kDayEnvironment, "晴天停车场", 0, EnvironmentSkin::Day, database),
            EnvironmentSkinProduct(SkinIds::kDuskEnvironment, "黄昏停车场", kDuskEnvironmentPrice,
                                   EnvironmentSkin::Dusk, database)};
}

SkinStore* AddStore(GameObject& object, const LevelDatabase& database, const CarTuning& cars) {
    // Added to an inactive object so the products are in place before the store's Awake runs.
    const bool wasActive = object.activeSelf();
    object.SetActive(false);
    SkinStore* store = object.AddComponent<SkinStore>();
    store->products = Products(database, cars);
    store->movableinitObjects = database.movableObjects;
    // Restores the state found on entry: an active object wakes here with both lists filled, while
    // one that was already inactive stays so until its owner activates it.
    object.SetActive(wasActive);
    return store;
}

}  // namespace SkinCatalog
