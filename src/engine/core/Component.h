#pragma once
// A component is a part of a GameObject. What exists when each hook runs:
// - Awake: the object and every component added before this one are there; for a template, the whole tree is
//   built and wired (Awake of a template's components runs after its factory returns). Runs once, when the
//   component is on an object that is active in the hierarchy (at once, or when the object first becomes active).
// - OnEnable / OnDisable: each time the component becomes active-and-enabled or stops being so.
// - OnDestroy: once, before the memory goes, only for components that were awoken.
// Components that can be switched on and off on their own derive from Behaviour.

#include "engine/core/Object.h"

class Transform;

class Component : public Object {
public:
    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    // Active in the hierarchy and, for a Behaviour, enabled.
    virtual bool isActiveAndEnabled() const;

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Lifecycle;

    GameObject* gameObject_ = nullptr;
    bool awoken_ = false;
    // True while OnEnable has run without a matching OnDisable.
    bool enabledNotified_ = false;
};
