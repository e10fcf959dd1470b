#pragma once
// Finding the parts of a template by name: components take references to their child objects this way when
// the template's factory did not set them.

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

// The first descendant of root (depth first, inactive ones included, root itself excluded) with that name.
Transform* FindDescendant(const Transform& root, std::string_view name);

// The component T on the named descendant, or null.
template <typename T>
T* FindDescendantComponent(const Transform& root, std::string_view name) {
    Transform* found = FindDescendant(root, name);
    return found ? found->gameObject().GetComponent<T>() : nullptr;
}

// Fills a null field from the named descendant.
template <typename T>
void FindIfUnset(T*& field, const Transform& root, std::string_view name) {
    if (field) return;
    if constexpr (std::is_same_v<T, Transform>)
        field = FindDescendant(root, name);
    else
        field = FindDescendantComponent<T>(root, name);
}
