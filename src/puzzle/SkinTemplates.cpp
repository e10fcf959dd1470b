/*
 * Forwards each request for a template to a function installed from outside. The functions are
 * shared by the whole program, and setting one replaces the one before. A request made before its
 * function is set, or after Reset, gives null, just like an object that does not exist, so callers
 * must handle null in both cases.
 */
#include "puzzle/SkinTemplates.h"

namespace {

SkinTemplates::ShopLookup carLookup;
SkinTemplates::ShopLookup obstacleLookup;
SkinTemplates::LevelLookup levelEnvironmentLookup;
SkinTemplates::SkinObject environmentLookup;

}  // namespace

std::vector<std::shared_ptr<const MovableObject>> SkinTemplates::movableinitObjects;

void SkinTemplates::SetCarLookup(ShopLookup lookup) { carLookup = std::move(lookup); }
void SkinTemplates::SetObstacleLookup(ShopLookup lookup) { obstacleLookup = std::move(lookup); }
void SkinTemplates::SetLevelEnvironmentLookup(LevelLookup lookup) { levelEnvironmentLookup = std::move(lookup); }
void SkinTemplates::SetEnvironmentLookup(SkinObject lookup) { environmentLookup = std::move(lookup); }

const Template* SkinTemplates::TemplateOf(const MovableObject& definition) {
    return carLookup ? carLookup(definition.shopIndex) : nullptr;
}

const Template* SkinTemplates::TemplateOf(const Obstacle& definition) {
    return obstacleLookup ? obstacleLookup(definition.shopIndex) : nullptr;
}

const Template* SkinTemplates::LevelEnvironment(int levelId) {
    return levelEnvironmentLookup ? levelEnvironmentLookup(levelId) : nullptr;
}

const Template* SkinTemplates::EnvironmentObject() { return environmentLookup ? environmentLookup() : nullptr; }

// Dropping the functions also releases whatever they captured. Definitions in the list survive
// only where someone else still shares them.
void SkinTemplates::Reset() {
    carLookup = nullptr;
    obstacleLookup = nullptr;
    levelEnvironmentLookup = nullptr;
    environmentLookup = nullptr;
    movableinitObjects.clear();
}
