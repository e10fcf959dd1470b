#pragma once
// A component with an enabled switch, per-frame hooks and routines.
// Frame order (see Application): FixedUpdate and contacts on each fixed step; then Start for components that have
// not started (so Start always runs before a component's first Update, also for one added mid-frame, which gets
// its Start and first Update on the next frame); then Update, routines, tweens, LateUpdate.
// Disabling a Behaviour stops its hooks but not its routines; deactivating or destroying its object stops both.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

struct Collision;
class BoxCollider;

class Behaviour : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::Behaviour;
    using KindOwner = Behaviour;

    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void enabled(bool value);
    bool isActiveAndEnabled() const override;

    // Runs the routine at once up to its first wait. An inactive object cannot start routines (logged).
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    // Calls fn after delaySeconds of scaled time, as a routine of this behaviour.
    void Invoke(std::function<void()> fn, float delaySeconds);
    void CancelInvoke();
    bool IsInvoking() const;

    // Called by physics after a step, for every Behaviour of the object, enabled or not, so a behaviour can
    // switch itself on in response to a hit.
    static void DispatchCollisionEnter(GameObject& object, const Collision& collision);
    static void DispatchTriggerEnter(GameObject& object, BoxCollider& other);

protected:
    Behaviour();

    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnTriggerEnter(BoxCollider&) {}

private:
    friend class Lifecycle;

    bool enabled_ = true;
    bool started_ = false;
    // Slot in the lifecycle's behaviour list; the list is walked by index so entries can die mid-walk.
    std::size_t slot_ = 0;
    std::vector<RoutineHandle> invokes_;
};
