#pragma once
// Alpha and input switches for a whole subtree. Each value combines with the groups above it: alphas
// multiply, and a subtree is interactable (or blocks raycasts) only when every group on the way up says so.

#include "engine/core/Component.h"

class GameObject;

class CanvasGroup final : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::CanvasGroup;
    using KindOwner = CanvasGroup;
    CanvasGroup() { MarkKind(kKind); }

    float alpha() const { return alpha_; }
    void alpha(float value);
    // Off: the selectables below ignore presses and show their disabled look.
    bool interactable() const { return interactable_; }
    void interactable(bool value) { interactable_ = value; }
    // Off: the graphics below are not raycast targets, so presses go to whatever lies underneath.
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void blocksRaycasts(bool value) { blocksRaycasts_ = value; }

    // The combined values for an object, from the groups on it and its ancestors.
    static float Alpha(const GameObject& object);
    static bool Interactable(const GameObject& object);
    static bool BlocksRaycasts(const GameObject& object);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};
