/*
 * Works out the combined group values by climbing from an object through its parents to the root.
 * Nothing is cached, so each query costs one walk and sees changes at once.
 */
#include "engine/canvas/CanvasGroup.h"

#include "engine/core/GameObject.h"

void CanvasGroup::alpha(float value) { alpha_ = Math::Clamp01(value); }

namespace {

// Walks the components in place: selectables ask this every frame, so it builds no list.
template <typename Visit>
void ForEachGroupAbove(const GameObject& object, Visit visit) {
    // The object's own components count too, so a group also affects the object it sits on.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (const auto& component : t->gameObject().components())
            if (const auto* group = ComponentCast<CanvasGroup>(component.get())) visit(*group);
}

}  // namespace

float CanvasGroup::Alpha(const GameObject& object) {
    // Starting at 1 leaves objects without groups opaque; groups of 0.5 and 0.4 give 0.2.
    float alpha = 1.0f;
    ForEachGroupAbove(object, [&](const CanvasGroup& g) { alpha *= g.alpha(); });
    return alpha;
}

bool CanvasGroup::Interactable(const GameObject& object) {
    bool interactable = true;
    ForEachGroupAbove(object, [&](const CanvasGroup& g) { interactable = interactable && g.interactable(); });
    return interactable;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& object) {
    bool blocks = true;
    ForEachGroupAbove(object, [&](const CanvasGroup& g) { blocks = blocks && g.blocksRaycasts(); });
    return blocks;
}
