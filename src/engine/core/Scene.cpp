/*
 * Holds the root objects of each scene and swaps the active scene on request. LoadScene only notes
 * a name; ApplyPendingLoad later destroys the old scene, runs the registered builder on a fresh
 * one and then tells the listeners. Roots change place or scene through TakeRoot followed by
 * AdoptRoot, which hand over ownership and keep the object's scene pointer in step.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <map>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
    while (!roots_.empty()) Lifecycle::DestroyNow(*roots_.back());
}

// The list is a snapshot, so roots may be added or removed while a caller walks it. The pointers
// do not own their objects.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> list;
    list.reserve(roots_.size());
    for (const auto& root : roots_) list.push_back(root.get());
    return list;
}

// The object must be a root of this scene. The caller receives the ownership, and dropping the
// result destroys the object.
std::unique_ptr<GameObject> Scene::TakeRoot(GameObject& object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &object; });
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots_.erase(it);
    object.scene_ = nullptr;
    return owned;
}

void Scene::AdoptRoot(std::unique_ptr<GameObject> object, int index) {
    object->scene_ = this;
    // Any index out of range, including the default -1, appends.
    if (index < 0 || index > rootCount()) index = rootCount();
    roots_.insert(roots_.begin() + index, std::move(object));
}

int Scene::RootIndexOf(const GameObject& object) const {
    for (std::size_t i = 0; i < roots_.size(); ++i)
        if (roots_[i].get() == &object) return static_cast<int>(i);
    return -1;
}

// The index counts after the removal: with roots A, B, C, moving A to 1 gives B, A, C.
void Scene::MoveRoot(GameObject& object, int index) { AdoptRoot(TakeRoot(object), index); }

namespace {

struct Scenes {
    std::map<std::string, SceneManager::Builder> builders;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    std::optional<std::string> pending;
    Event<Scene&> loaded;
};

// Built on first use, so scenes can be registered even from static initialisers.
Scenes& State() {
    static Scenes scenes;
    return scenes;
}

}  // namespace

void SceneManager::RegisterScene(std::string name, Builder builder) {
    State().builders[std::move(name)] = std::move(builder);
}

bool SceneManager::HasScene(const std::string& name) { return State().builders.count(name) > 0; }

// The last request before ApplyPendingLoad wins, and the name is checked only there.
void SceneManager::LoadScene(std::string name) { State().pending = std::move(name); }

Scene& SceneManager::GetActiveScene() {
    auto& s = State();
    if (!s.active) s.active = std::make_unique<Scene>("Untitled");
    return *s.active;
}

Scene& SceneManager::DontDestroyOnLoadScene() {
    auto& s = State();
    if (!s.persistent) s.persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    return *s.persistent;
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Only roots belong to a scene directly, so marking a child moves the whole tree it is part
    // of.
    Transform& root = object->transform().root();
    Scene* from = root.gameObject().scene();
    Scene& to = DontDestroyOnLoadScene();
    if (from == &to) return;
    to.AdoptRoot(from->TakeRoot(root.gameObject()));
}

Event<Scene&>& SceneManager::sceneLoaded() { return State().loaded; }

void SceneManager::ApplyPendingLoad() {
    auto& s = State();
    if (!s.pending) return;
    // Taken and cleared before anything runs, so a LoadScene made by the builder or a listener is
    // kept for the next call.
    const std::string name = std::move(*s.pending);
    s.pending.reset();
    auto builder = s.builders.find(name);
    if (builder == s.builders.end()) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return;
    }
    // The old scene is gone before the new one exists. If its teardown asks for the active scene,
    // GetActiveScene makes a temporary one that the next line replaces.
    s.active.reset();
    s.active = std::make_unique<Scene>(name);
    builder->second(*s.active);
    s.loaded.Invoke(*s.active);
}

void SceneManager::Reset() {
    auto& s = State();
    s.active.reset();
    s.persistent.reset();
    s.builders.clear();
    // Cleared after the scenes, which also drops a load requested during their teardown.
    s.pending.reset();
    s.loaded.Clear();
}
