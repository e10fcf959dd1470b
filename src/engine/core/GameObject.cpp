/*
 * Builds the object tree and keeps the lifecycle informed as it changes. A new object is handed to
 * its parent or to the active scene, which then owns it, and callers work with raw pointers.
 * Attaching a component or switching an object bumps the layout version and lets Lifecycle decide
 * which hooks are due. Searches walk down from the scene roots and skip inactive branches.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Behaviour.h"
#include "engine/core/LayoutVersion.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"

GameObject* GameObject::Create(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    // Taken before ownership moves away, since object is empty afterwards.
    GameObject* raw = object.get();
    if (parent)
        parent->AdoptChild(std::move(object));
    else
        SceneManager::GetActiveScene().AdoptRoot(std::move(object));
    return raw;
}

GameObject::~GameObject() {
    // Children first, then components, each already notified by Lifecycle::DestroyNow.
    transform_.children_.clear();
    components_.clear();
}

Scene* GameObject::scene() const {
    // Only roots store their scene, so the walk climbs to the top first.
    const Transform* t = &transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject().scene_;
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Sampled before the switch flips, to compare the effective state. Under an inactive parent it
    // is false before and after SetActive(true), so no hooks are refreshed until the parent itself
    // comes on.
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    LayoutVersion::Bump();
    if (wasActive != activeInHierarchy()) Lifecycle::RefreshTree(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // The reference stays good after the move below, because the component itself stays at its
    // heap address.
    Component& c = *component;
    c.gameObject_ = this;
    if (c.Is(ComponentKind::RectTransform)) transform_.carriesRect_ = true;
    components_.push_back(std::move(component));
    LayoutVersion::Bump();
    if (auto* behaviour = ComponentCast<Behaviour>(&c)) Lifecycle::Register(*behaviour);
    // Comes last because it may run Awake at once, and Awake can rely on the owner being set, the
    // component being listed and a behaviour being registered.
    Lifecycle::RefreshComponent(c);
}

namespace {

GameObject* FindIn(GameObject& object, std::string_view name) {
    // Cuts off the whole branch. As the search starts at a root, whatever it reaches is active in
    // the hierarchy, not just by its own switch.
    if (!object.activeSelf()) return nullptr;
    if (object.name() == name) return &object;
    Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (GameObject* found = FindIn(t.GetChild(i)->gameObject(), name)) return found;
    return nullptr;
}

void CollectTagged(GameObject& object, std::string_view tag, std::vector<GameObject*>& found) {
    if (!object.activeSelf()) return;
    if (object.CompareTag(tag)) found.push_back(&object);
    Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) CollectTagged(t.GetChild(i)->gameObject(), tag, found);
}

}  // namespace

GameObject* GameObject::Find(std::string_view name) {
    // The active scene is searched first, so it wins when both scenes hold an object of that name.
    for (Scene* scene : {&SceneManager::GetActiveScene(), &SceneManager::DontDestroyOnLoadScene()})
        for (GameObject* root : scene->GetRootGameObjects())
            if (GameObject* found = FindIn(*root, name)) return found;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    for (Scene* scene : {&SceneManager::GetActiveScene(), &SceneManager::DontDestroyOnLoadScene()})
        for (GameObject* root : scene->GetRootGameObjects()) CollectTagged(*root, tag, found);
    return found;
}
