/*
 * Recursive search that tests a child before its subtree, so an earlier sibling's descendants win
 * over a later sibling.
 */
#include "flow/SceneSearch.h"

Transform* FindDescendant(const Transform& root, std::string_view name) {
    for (int i = 0; i < root.childCount(); ++i) {
        Transform* child = root.GetChild(i);
        if (child->gameObject().name() == name) return child;
        if (Transform* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}
