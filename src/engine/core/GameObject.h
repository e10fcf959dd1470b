#pragma once
// A named object in a scene: a Transform, a list of components, a tag, a layer and an active switch. Created with
// GameObject::Create (or Instantiate for templates); owned by its scene or its parent; destroyed with Destroy.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class Scene;

class GameObject final : public Object {
public:
    // A new active object: a child of parent, or a root of the active scene.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // The first active object with this name in the loaded scenes, or null.
    static GameObject* Find(std::string_view name);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void name(std::string value) { name_ = std::move(value); }
    const std::string& tag() const { return tag_; }
    void tag(std::string value) { tag_ = std::move(value); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void layer(int value) { layer_ = value; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) found.push_back(t);
        return found;
    }

    // Depth first, this object first; inactive objects are skipped unless includeInactive.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (int i = 0; i < transform_.childCount(); ++i)
            if (T* t = transform_.GetChild(i)->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }

    template <typename T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Transform;
    friend class Scene;
    friend class Lifecycle;

    explicit GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}
    void Attach(std::unique_ptr<Component> component);

    template <typename T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) found.push_back(t);
        for (int i = 0; i < transform_.childCount(); ++i)
            transform_.GetChild(i)->gameObject().CollectInChildren(found, includeInactive);
    }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    Scene* scene_ = nullptr;  // set on roots; children ask their root
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};
