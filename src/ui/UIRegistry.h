#pragma once
// The registration and lookup rule shared by UIManager's inner maps and UISubManager.

#include <map>
#include <string>

#include "engine/core/Object.h"

class GameObject;

namespace UIRegistry {

using Map = std::map<std::string, WeakRef<GameObject>>;

void Register(Map& map, GameObject* object);
GameObject* Find(const Map* map, const std::string& widgetName);

}  // namespace UIRegistry
