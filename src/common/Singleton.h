#pragma once
// The one-instance base of the game's managers and panels: class GameController : public
// Singleton<GameController>. The object of every singleton is placed in the scene; Instance() stays empty
// until that object has been created, and nothing is created on demand. A second copy destroys its whole
// object when it is created (the later copy loses); destroying the live copy empties Instance().
// Subclasses that override Awake or OnDestroy call the base first; after Singleton::Awake, isInstance() tells
// the copy that lost to stop there.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

template <typename T>
class Singleton : public Behaviour {
public:
    static T* Instance() { return instance.get(); }

protected:
    // The creation hook.
    void Awake() override {
        if (instance) {
            Destroy(&gameObject());
            return;
        }
        instance = WeakRef<T>(static_cast<T*>(this));
    }
    bool isInstance() const { return instance.get() == this; }

    // The destruction hook.
    void OnDestroy() override {
        if (instance.get() == this) instance.reset();
    }

    // A weak handle, so a destroyed instance reads as none even before its OnDestroy ran.
    static inline WeakRef<T> instance;
};
