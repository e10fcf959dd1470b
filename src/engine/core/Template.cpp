/*
 * Builds a GameObject tree from a template between BeginConstruction and EndConstruction, with an
 * optional world pose, and returns null when the template has no factory.
 */
#include "engine/core/Template.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"

namespace {

struct Pose {
    Vector3 position;
    Quaternion rotation;
};

GameObject* Build(const Template& prefab, Transform* parent, std::optional<Pose> pose) {
    if (!prefab) {
        Log::Error("Instantiate: the template '" + prefab.name + "' is empty");
        return nullptr;
    }
    // Comes after the check for an empty template, so each begin is paired with the end below.
    Lifecycle::BeginConstruction();
    GameObject* root = GameObject::Create(prefab.name, parent);
    prefab.build(*root);
    // Applied after the factory, so it overrides any pose the factory gave the root; the values
    // are in world space even under a parent.
    if (pose) root->transform().SetPositionAndRotation(pose->position, pose->rotation);
    Lifecycle::EndConstruction(*root);
    return root;
}

}  // namespace

GameObject* Instantiate(const Template& prefab, Transform* parent) { return Build(prefab, parent, std::nullopt); }

GameObject* Instantiate(const Template& prefab, Vector3 position, Quaternion rotation, Transform* parent) {
    return Build(prefab, parent, Pose{position, rotation});
}
