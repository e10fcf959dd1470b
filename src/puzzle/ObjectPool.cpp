/*
 * Lends out copies of a template and takes them back, with a copy's active flag as the only record
 * of whether it is in use; a copy that is deactivated elsewhere therefore counts as free again.
 * Copies and root are held weakly because a scene can destroy them while the pool lives on, so
 * dead entries are dropped before a hand-out. The manager owns the pools in one map by name, and a
 * pool pointer it gave out is valid only until that pool is destroyed, replaced or reset.
 */
#include "puzzle/ObjectPool.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

// The body reads name_ because the parameter has already been moved from. An initialSize of zero
// or less makes no copies up front.
ObjectPool::ObjectPool(std::string name, Template prefab, int initialSize, bool canGrow)
    : name_(std::move(name)), prefab_(std::move(prefab)), canGrow_(canGrow) {
    root_ = GameObject::Create("Pool " + name_);
    if (!prefab_) Log::Error("ObjectPool " + name_ + ": the template is empty; the pool stays empty");
    for (int i = 0; i < initialSize && prefab_; ++i) AddCopy();
}

ObjectPool::~ObjectPool() {
    if (GameObject* r = root_.get()) Destroy(r);
}

GameObject* ObjectPool::root() const { return root_.get(); }

GameObject* ObjectPool::AddCopy() {
    // The root goes with its scene; a pool that outlives it starts a new one.
    if (!root_) root_ = GameObject::Create("Pool " + name_);
    GameObject* copy = Instantiate(prefab_, &root_->transform());
    if (!copy) return nullptr;
    // Inactive means free, so the copy joins the list ready to be found; a caller that hands it
    // out at once must activate it.
    copy->SetActive(false);
    copies_.emplace_back(copy);
    return copy;
}

void ObjectPool::Prune() {
    // An object waiting for destruction still resolves through its reference, but lending it would
    // give the caller something about to vanish.
    std::erase_if(copies_, [](const WeakRef<GameObject>& c) { return !c || c->destroyPending(); });
}

GameObject* ObjectPool::GetPooledObject() {
    Prune();
    for (const WeakRef<GameObject>& c : copies_) {
        if (c->activeSelf()) continue;
        c->SetActive(true);
        return c.get();
    }
    if (!canGrow_ || !prefab_) {
        Log::Error("ObjectPool " + name_ + ": no free object left");
        return nullptr;
    }
    GameObject* copy = AddCopy();
    if (copy) copy->SetActive(true);
    return copy;
}

void ObjectPool::ReturnToPool(GameObject* object) {
    const auto it = std::find_if(copies_.begin(), copies_.end(),
                                 [object](const WeakRef<GameObject>& c) { return c.get() == object; });
    // The null test is needed even after a match: a reference whose copy has died also yields null
    // and would equal a null argument.
    if (!object || it == copies_.end()) {
        Log::Error("ObjectPool " + name_ + ": asked to take back an object that is not one of its copies");
        return;
    }
    object->SetActive(false);
}

void ObjectPool::ReturnAllToPool() {
    Prune();
    for (const WeakRef<GameObject>& c : copies_) c->SetActive(false);
}

int ObjectPool::Count() const {
    return static_cast<int>(std::count_if(copies_.begin(), copies_.end(),
                                          [](const WeakRef<GameObject>& c) { return c && !c->destroyPending(); }));
}

int ObjectPool::ActiveCount() const {
    return static_cast<int>(std::count_if(copies_.begin(), copies_.end(), [](const WeakRef<GameObject>& c) {
        return c && !c->destroyPending() && c->activeSelf();
    }));
}

std::map<std::string, std::unique_ptr<ObjectPool>, std::less<>>& PoolManager::Pools() {
    static std::map<std::string, std::unique_ptr<ObjectPool>, std::less<>> pools;
    return pools;
}

ObjectPool* PoolManager::CreatePool(std::string name, const Template& prefab, int initialSize, bool canGrow) {
    auto& pools = Pools();
    if (const auto it = pools.find(name); it != pools.end()) {
        // A live root marks a pool still in use, which is returned with its old template and size,
        // ignoring the new arguments. Without one the entry is erased, which ends the old pool and
        // leaves earlier pointers to it dangling.
        if (it->second->root()) {
            Log::Error("PoolManager: a pool named \"" + name + "\" exists already; it is used instead");
            return it->second.get();
        }
        pools.erase(it);
    }
    auto pool = std::make_unique<ObjectPool>(name, prefab, initialSize, canGrow);
    // Taken before ownership moves into the map; the pool itself stays at the same address.
    ObjectPool* raw = pool.get();
    pools.emplace(std::move(name), std::move(pool));
    return raw;
}

ObjectPool* PoolManager::GetPool(std::string_view name) {
    const auto it = Pools().find(name);
    return it == Pools().end() ? nullptr : it->second.get();
}

void PoolManager::DestroyPool(std::string_view name) {
    if (const auto it = Pools().find(name); it != Pools().end()) Pools().erase(it);
}

int PoolManager::PoolCount() { return static_cast<int>(Pools().size()); }

void PoolManager::Reset() {
    // Copies still in a live scene go with the pools; those of a scene already gone are only forgotten.
    Pools().clear();
}
