/*
 * Ties a component's enabled switch, delayed calls and contact hooks to the lifecycle and the
 * routine scheduler. Routines start with this behaviour as their owner, so the destructor can end
 * them together. Invoke takes the same path and keeps the handles, so CancelInvoke and IsInvoking
 * cover delayed calls but not other coroutines.
 */
#include "engine/core/Behaviour.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/LayoutVersion.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"

Behaviour::Behaviour() { MarkKind(kKind); }

Behaviour::~Behaviour() {
    Routines::StopAllOf(this);
    Lifecycle::Unregister(*this);
}

void Behaviour::enabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    LayoutVersion::Bump();
    Lifecycle::RefreshComponent(*this);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && Component::isActiveAndEnabled(); }

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    if (!gameObject().activeInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object '" + gameObject().name() +
                   "' is inactive");
        return {};
    }
    return Routines::Start(std::move(routine), this);
}

void Behaviour::StopCoroutine(const RoutineHandle& handle) { Routines::Stop(handle); }

void Behaviour::StopAllCoroutines() { Routines::StopAllOf(this); }

namespace {

// Both parameters are taken by value, so they live in the coroutine frame and the callback
// outlasts the caller during the wait.
Routine InvokeAfter(std::function<void()> fn, float delaySeconds) {
    co_await WaitForSeconds{delaySeconds};
    fn();
}

}  // namespace

void Behaviour::Invoke(std::function<void()> fn, float delaySeconds) {
    // Drops handles of calls that have finished, so repeated use does not grow the list without
    // end.
    std::erase_if(invokes_, [](const RoutineHandle& h) { return !h.running(); });
    RoutineHandle handle = StartCoroutine(InvokeAfter(std::move(fn), delaySeconds));
    // On an inactive object StartCoroutine logs and returns an empty handle; there is then nothing
    // to cancel later.
    if (handle.running()) invokes_.push_back(handle);
}

void Behaviour::CancelInvoke() {
    for (const auto& handle : invokes_) Routines::Stop(handle);
    invokes_.clear();
}

bool Behaviour::IsInvoking() const {
    for (const auto& handle : invokes_)
        if (handle.running()) return true;
    return false;
}

// Contacts reach disabled behaviours too, so a behaviour can switch itself on in response to a hit.
void Behaviour::DispatchCollisionEnter(GameObject& object, const Collision& collision) {
    const auto& components = object.components();
    // Walked by index with the size read again each turn: a handler may add a component, and the
    // growing vector would invalidate iterators.
    for (std::size_t i = 0; i < components.size(); ++i)
        if (auto* b = ComponentCast<Behaviour>(components[i].get())) b->OnCollisionEnter(collision);
}

void Behaviour::DispatchTriggerEnter(GameObject& object, BoxCollider& other) {
    const auto& components = object.components();
    for (std::size_t i = 0; i < components.size(); ++i)
        if (auto* b = ComponentCast<Behaviour>(components[i].get())) b->OnTriggerEnter(other);
}
