#pragma once
// A component is a part of a GameObject. What exists when each hook runs:
// - Awake: the object and every component added before this one are there; for a template, the whole tree is
//   built and wired (Awake of a template's components runs after its factory returns). Runs once, when the
//   component is on an object that is active in the hierarchy (at once, or when the object first becomes active).
// - OnEnable / OnDisable: each time the component becomes active-and-enabled or stops being so.
// - OnDestroy: once, before the memory goes, only for components that were awoken.
// Components that can be switched on and off on their own derive from Behaviour.

#include <cstdint>
#include <type_traits>

#include "engine/core/Object.h"

class Transform;

// Kinds of component the engine looks up every frame (the canvas walks them for every widget). A component
// carries the bit of every kind it is, set by that kind's constructor, so ComponentCast tests a bit for them;
// dynamic_cast compares type names across libraries and cost most of a hit test over a full screen of
// widgets. A kind class declares `static constexpr ComponentKind kKind` and `using KindOwner = itself`.
enum class ComponentKind : std::uint32_t {
    Behaviour = 1u << 0,
    RectTransform = 1u << 1,
    Graphic = 1u << 2,
    CanvasGroup = 1u << 3,
    LayoutGroup = 1u << 4,
};

class Component : public Object {
public:
    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    // Active in the hierarchy and, for a Behaviour, enabled.
    virtual bool isActiveAndEnabled() const;
    bool Is(ComponentKind kind) const { return (kinds_ & static_cast<std::uint32_t>(kind)) != 0; }

protected:
    Component() = default;
    void MarkKind(ComponentKind kind) { kinds_ |= static_cast<std::uint32_t>(kind); }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Lifecycle;

    GameObject* gameObject_ = nullptr;
    std::uint32_t kinds_ = 0;
    bool awoken_ = false;
    // True while OnEnable has run without a matching OnDisable.
    bool enabledNotified_ = false;
};

template <typename T>
concept OwnComponentKind = requires {
    T::kKind;
}
&&std::is_same_v<typename T::KindOwner, T>;

// The component as a T, or null: a bit test for the engine's kinds, dynamic_cast for everything else.
template <typename T>
T* ComponentCast(Component* component) {
    if constexpr (OwnComponentKind<T>)
        return component && component->Is(T::kKind) ? static_cast<T*>(component) : nullptr;
    else
        return dynamic_cast<T*>(component);
}
