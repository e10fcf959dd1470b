#pragma once
// The engine's bookkeeping of component lifecycles: which hooks are due, the list of behaviours the frame walks,
// deferred destruction. Game code never calls this; GameObject, Transform and the frame do.

#include <vector>

#include "engine/core/Object.h"

class Behaviour;
class GameObject;

class Lifecycle {
public:
    // Awake (once) and OnEnable/OnDisable for every component of the object and its children, to match their
    // current active-and-enabled state.
    static void RefreshTree(GameObject& object);
    static void RefreshComponent(Component& component);

    static void Register(Behaviour& behaviour);
    static void Unregister(Behaviour& behaviour);

    // While templates are built, Awake waits until the whole tree is wired.
    static void BeginConstruction();
    static void EndConstruction(GameObject& root);

    static void RunFixedUpdate();
    static void RunStart();
    static void RunUpdate();
    static void RunLateUpdate();

    static void MarkForDestroy(Object& object);
    static void FlushDestroyed();
    // Runs OnDisable/OnDestroy through the tree, then frees it.
    static void DestroyNow(GameObject& object);
    static void DestroyNow(Component& component);

    static void Reset();

private:
    static void Retire(Component& component);
    static void NotifyDestroy(GameObject& object);
};
