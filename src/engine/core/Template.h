#pragma once
// Templates stand where an editor would keep prefabs: a named factory that builds a GameObject tree with its
// components wired. Instantiate runs the factory with Awake held back, so by the time any Awake runs the whole
// tree exists and every field the factory set is in place.

#include <functional>
#include <string>

#include "engine/core/Math.h"

class GameObject;
class Transform;

struct Template {
    std::string name;
    std::function<void(GameObject&)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
};

GameObject* Instantiate(const Template& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Template& prefab, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
