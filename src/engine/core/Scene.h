#pragma once
// A scene owns its root GameObjects. The scene manager keeps the active scene and one that survives loads.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

class GameObject;

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const { return static_cast<int>(roots_.size()); }

private:
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    friend class Lifecycle;

    std::unique_ptr<GameObject> TakeRoot(GameObject& object);
    void AdoptRoot(std::unique_ptr<GameObject> object, int index = -1);
    int RootIndexOf(const GameObject& object) const;
    void MoveRoot(GameObject& object, int index);

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void RegisterScene(std::string name, Builder builder);
    static bool HasScene(const std::string& name);
    // Replaces the active scene at the end of the frame; objects marked DontDestroyOnLoad stay.
    static void LoadScene(std::string name);
    static Scene& GetActiveScene();
    static Scene& DontDestroyOnLoadScene();
    static void DontDestroyOnLoad(GameObject* object);
    // Raised after a scene was built, before its first frame.
    static Event<Scene&>& sceneLoaded();

    // Engine side.
    static void ApplyPendingLoad();
    // Destroys every object of every scene and forgets registered scenes and listeners.
    static void Reset();
};
