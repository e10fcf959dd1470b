/*
 * Decides when component hooks run, using shared lists of behaviours, of components waiting for
 * construction to end and of objects queued for destruction. A refresh compares a component's real
 * state with what it was last told and calls the hooks for the difference. The Run functions walk
 * the behaviour list, and the update hooks pass over a behaviour until RunStart has reached it.
 * Destruction retires components before their OnDestroy and leaves null slots, which
 * FlushDestroyed closes up.
 */
#include "engine/core/Lifecycle.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayoutVersion.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace {

// Walked by index; dead entries are null until the end of the frame compacts the list.
std::vector<Behaviour*> behaviours;
bool needsCompact = false;
int constructionDepth = 0;
std::vector<WeakRef<Component>> awaitingConstruction;
std::vector<WeakRef<Object>> destroyQueue;

template <typename Hook>
void ForEachComponentInTree(GameObject& object, Hook hook) {
    const auto& components = object.components();
    // The size is read again on each pass, so components a hook appends are visited too.
    for (std::size_t i = 0; i < components.size(); ++i) hook(*components[i]);
    Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) ForEachComponentInTree(t.GetChild(i)->gameObject(), hook);
}

template <typename Call>
void ForEachStartedBehaviour(Call call) {
    // The count is fixed up front: with 5 entries, a behaviour registered by a hook lands at index
    // 5 and waits for the next walk.
    const std::size_t count = behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours[i];
        if (b && b->isActiveAndEnabled() && !b->destroyPending()) call(*b);
    }
}

}  // namespace

void Lifecycle::RefreshComponent(Component& c) {
    if (constructionDepth > 0) {
        awaitingConstruction.emplace_back(&c);
        return;
    }
    GameObject& object = c.gameObject();
    if (!c.awoken_ && object.activeInHierarchy()) {
        // Set before the call, so a refresh set off inside Awake cannot run it twice.
        c.awoken_ = true;
        c.Awake();
    }
    // Worked out after Awake, which may itself have disabled the component or marked it for
    // destruction.
    const bool shouldBeEnabled = c.awoken_ && c.isActiveAndEnabled() && !c.destroyPending();
    if (shouldBeEnabled != c.enabledNotified_) {
        c.enabledNotified_ = shouldBeEnabled;
        if (shouldBeEnabled)
            c.OnEnable();
        else
            c.OnDisable();
    }
    // Routines end when the object goes inactive; disabling just the behaviour leaves them
    // running.
    if (!object.activeInHierarchy())
        if (auto* b = ComponentCast<Behaviour>(&c)) Routines::StopAllOf(b);
}

void Lifecycle::RefreshTree(GameObject& object) {
    ForEachComponentInTree(object, [](Component& c) { RefreshComponent(c); });
}

void Lifecycle::Register(Behaviour& behaviour) {
    behaviour.slot_ = behaviours.size();
    behaviours.push_back(&behaviour);
}

void Lifecycle::Unregister(Behaviour& behaviour) {
    // A slot that is stale or already emptied fails this check, so unregistering twice does no
    // harm.
    if (behaviour.slot_ < behaviours.size() && behaviours[behaviour.slot_] == &behaviour) {
        // Nulled rather than erased, because erasing would shift later entries under a walk in
        // progress and make it skip one.
        behaviours[behaviour.slot_] = nullptr;
        needsCompact = true;
    }
}

void Lifecycle::BeginConstruction() { ++constructionDepth; }

void Lifecycle::EndConstruction(GameObject&) {
    // Constructions nest, and only the outermost end releases the waiting components.
    if (--constructionDepth > 0) return;
    // Moved out first, since an Awake below may begin another construction that fills the list
    // again.
    auto pending = std::move(awaitingConstruction);
    awaitingConstruction.clear();
    for (auto& ref : pending)
        if (Component* c = ref.get()) RefreshComponent(*c);
}

void Lifecycle::RunFixedUpdate() {
    ForEachStartedBehaviour([](Behaviour& b) {
        if (b.started_) b.FixedUpdate();
    });
}

void Lifecycle::RunStart() {
    ForEachStartedBehaviour([](Behaviour& b) {
        if (b.started_) return;
        // Set before Start, so the update hooks accept the behaviour from here on and Start is not
        // repeated.
        b.started_ = true;
        b.Start();
    });
}

void Lifecycle::RunUpdate() {
    ForEachStartedBehaviour([](Behaviour& b) {
        if (b.started_) b.Update();
    });
}

void Lifecycle::RunLateUpdate() {
    ForEachStartedBehaviour([](Behaviour& b) {
        if (b.started_) b.LateUpdate();
    });
}

void Lifecycle::MarkForDestroy(Object& object) {
    if (object.destroyPending_) return;
    object.destroyPending_ = true;
    destroyQueue.emplace_back(&object);
}

void Lifecycle::FlushDestroyed() {
    // OnDestroy may destroy more; keep going until nothing is queued.
    while (!destroyQueue.empty()) {
        // Each batch is taken off the queue, so objects destroyed by its hooks form the next batch
        // instead of changing the list being walked.
        auto queue = std::move(destroyQueue);
        destroyQueue.clear();
        for (auto& ref : queue) {
            Object* object = ref.get();
            // Null when an earlier entry already freed it, as when a parent and its child are both
            // queued.
            if (!object) continue;
            if (auto* go = dynamic_cast<GameObject*>(object))
                DestroyNow(*go);
            else if (auto* c = dynamic_cast<Component*>(object))
                DestroyNow(*c);
        }
    }
    if (needsCompact) {
        std::erase(behaviours, nullptr);
        // Slots must match the new indices or Unregister would miss: [A, null, C] becomes [A, C]
        // and C's slot goes from 2 to 1.
        for (std::size_t i = 0; i < behaviours.size(); ++i) behaviours[i]->slot_ = i;
        needsCompact = false;
    }
}

// First half of a destruction: the component stops being enabled, its routines end and the frame forgets it.
void Lifecycle::Retire(Component& c) {
    // Set first, so a refresh from within OnDisable cannot enable the component again.
    c.destroyPending_ = true;
    if (c.enabledNotified_) {
        c.enabledNotified_ = false;
        c.OnDisable();
    }
    if (auto* b = ComponentCast<Behaviour>(&c)) {
        Routines::StopAllOf(b);
        Unregister(*b);
    }
}

void Lifecycle::NotifyDestroy(GameObject& object) {
    // Every component of the tree is retired before any OnDestroy runs, so OnDestroy never meets a live sibling.
    ForEachComponentInTree(object, [](Component& c) { Retire(c); });
    ForEachComponentInTree(object, [](Component& c) {
        // A component that never had Awake gets no OnDestroy either.
        if (c.awoken_) c.OnDestroy();
    });
}

void Lifecycle::DestroyNow(GameObject& object) {
    object.destroyPending_ = true;
    NotifyDestroy(object);
    Transform& t = object.transform();
    // Taking ownership detaches the tree from its parent or scene; it is freed when this local
    // goes out of scope.
    std::unique_ptr<GameObject> owned =
        t.parent() ? t.parent()->TakeChild(object) : object.scene()->TakeRoot(object);
}

void Lifecycle::DestroyNow(Component& c) {
    Retire(c);
    if (c.awoken_) c.OnDestroy();
    auto& list = c.gameObject().components_;
    // Drops the owning entry, so c must not be used after this.
    std::erase_if(list, [&](const auto& owned) { return owned.get() == &c; });
    LayoutVersion::Bump();
}

// Forgets all entries without calling a hook.
void Lifecycle::Reset() {
    behaviours.clear();
    needsCompact = false;
    constructionDepth = 0;
    awaitingConstruction.clear();
    destroyQueue.clear();
}
