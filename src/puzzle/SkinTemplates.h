#pragma once
// Where element definitions find their visual objects. A definition names an object by `shopIndex` inside the
// selected skin product (car skin for cars, environment skin for obstacles and the environment); the skin
// store of the scene tells this class how to look them up, and keeps the car definition list whose entry 1 is
// the shorter car of the shorten prop. The puzzle asks here and never sees the store itself.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Template.h"
#include "level/ElementDefinitions.h"

class SkinTemplates {
public:
    // The selected skin's object at a shop index, or null outside its list.
    using ShopLookup = std::function<const Template*(int shopIndex)>;
    // The environment template the level database holds for a level id, or null.
    using LevelLookup = std::function<const Template*(int levelId)>;
    using SkinObject = std::function<const Template*()>;

    static void SetCarLookup(ShopLookup lookup);
    static void SetObstacleLookup(ShopLookup lookup);
    static void SetLevelEnvironmentLookup(LevelLookup lookup);
    static void SetEnvironmentLookup(SkinObject lookup);

    // The definition's visual object in the selected skin; null when there is none.
    static const Template* TemplateOf(const MovableObject& definition);
    static const Template* TemplateOf(const Obstacle& definition);
    static const Template* LevelEnvironment(int levelId);
    // The selected environment skin's environment object.
    static const Template* EnvironmentObject();

    // The skin store's car definition list.
    static std::vector<std::shared_ptr<const MovableObject>> movableinitObjects;

    static void Reset();
};
