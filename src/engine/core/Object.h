#pragma once
// Base of everything that lives in a scene (game objects and components), and the weak handle that reads as null
// once its object is gone. Destruction is deferred to the end of the frame, so a handle stays valid for the rest
// of the frame in which Destroy was called.

#include <memory>

class GameObject;
class Component;

class Object {
public:
    Object() : self_(std::make_shared<Object*>(this)) {}
    virtual ~Object() { *self_ = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // True between Destroy() and the end of the frame that carries it out.
    bool destroyPending() const { return destroyPending_; }

private:
    template <typename T>
    friend class WeakRef;
    friend class Lifecycle;

    std::shared_ptr<Object*> self_;
    bool destroyPending_ = false;
};

template <typename T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* object) : block_(object ? static_cast<const Object*>(object)->self_ : nullptr) {}

    T* get() const { return block_ && *block_ ? static_cast<T*>(*block_) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // A handle that never pointed anywhere, as opposed to one whose object died.
    bool empty() const { return !block_; }
    void reset() { block_.reset(); }

    friend bool operator==(const WeakRef& a, const WeakRef& b) { return a.get() == b.get(); }
    friend bool operator==(const WeakRef& a, const T* b) { return a.get() == b; }

private:
    std::shared_ptr<Object*> block_;
};

// Marks the object (with its children and components) for destruction at the end of the frame.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Destroys at once. Not for use while the object's own code is running.
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);
