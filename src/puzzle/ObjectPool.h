#pragma once
// Pools of copies of one template, so objects that come and go during play (cars, obstacles, coins) are
// activated and deactivated instead of built and destroyed. A pool holds its copies under a root object of
// its own; a copy is handed out active and taken back inactive. Pools are named and the name is unique: the
// manager hands out the existing pool for a name it already knows.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"

class ObjectPool {
public:
    ObjectPool(std::string name, Template prefab, int initialSize, bool canGrow);
    ~ObjectPool();
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    const std::string& name() const { return name_; }
    // An inactive copy, now active. An empty pool grows by one copy when it may, else gives null (logged).
    GameObject* GetPooledObject();
    // Takes a copy back (deactivated). Objects that are not this pool's copies are refused (logged).
    void ReturnToPool(GameObject* object);
    // Every copy comes back.
    void ReturnAllToPool();
    // Copies that still exist, and how many of them are handed out.
    int Count() const;
    int ActiveCount() const;
    // The root the copies live under; null once its scene is gone.
    GameObject* root() const;

private:
    GameObject* AddCopy();
    void Prune();

    std::string name_;
    Template prefab_;
    bool canGrow_;
    WeakRef<GameObject> root_;
    std::vector<WeakRef<GameObject>> copies_;
};

class PoolManager {
public:
    // A new pool of `initialSize` copies; for a name in use, the existing pool (an error in the log). A pool
    // whose copies died with their scene is replaced without a word.
    static ObjectPool* CreatePool(std::string name, const Template& prefab, int initialSize, bool canGrow = true);
    // The pool of that name, or null.
    static ObjectPool* GetPool(std::string_view name);
    // Destroys the pool and its copies.
    static void DestroyPool(std::string_view name);
    static int PoolCount();
    // Forgets every pool (a scene starting clean); copies go with their scene.
    static void Reset();

private:
    static std::map<std::string, std::unique_ptr<ObjectPool>, std::less<>>& Pools();
};
