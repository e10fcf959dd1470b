/*
 * Adds objects to a name map and finds them again through weak handles, so the map doesn't keep
 * widgets alive.
 */
#include "ui/UIRegistry.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace UIRegistry {

void Register(Map& map, GameObject* object) {
    if (!object) return;
    const std::string& key = object->name();
    if (map.count(key)) {
        Log::Warning("已注册该UI" + key);
        return;
    }
    map.emplace(key, WeakRef<GameObject>(object));
}

GameObject* Find(const Map* map, const std::string& widgetName) {
    if (map) {
        // An entry whose object was destroyed falls through to the same warning as an unknown
        // name.
        if (auto it = map->find(widgetName); it != map->end())
            if (GameObject* object = it->second.get()) return object;
    }
    Log::Warning("该UI未注册" + widgetName);
    return nullptr;
}

}  // namespace UIRegistry
