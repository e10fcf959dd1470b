/*
 * Registers colliders in numbered slots, which index the watch list, the entries and the grid
 * alike, and bodies in a dense list. Each step moves the dynamic bodies, then builds a list of
 * changed slots from which contacts are ended, found and resolved, and leaves all handler calls to
 * the end. Queries scan the slots directly and refresh stale boxes as they go, so they see moves
 * made since the last step. Colliders and bodies carry their own slot number, -1 while
 * unregistered, which makes a repeated Add or Remove do nothing.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BroadphaseGrid.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace {

// What the scan at the start of every step reads for every collider: kept small and apart from the rest,
// since most colliders are parked and this is all they cost.
struct Watch {
    const GameObject* object = nullptr;  // null: a free slot
    std::uint32_t seenVersion = 0;       // of the transform, at the last step
    int seenLayer = 0;
    // New, reshaped, or its body changed: changed at the next step whatever else.
    bool flagged = true;
};

struct Entry {
    BoxCollider* collider = nullptr;  // null: a free slot
    // The cached world box, made for this transform version unless the shape changed since.
    OrientedBox box;
    std::uint32_t boxVersion = 0;
    bool boxStale = true;
    // False until the first refresh and for a box with non-finite values; contacts and queries
    // skip such a collider.
    bool finite = false;
    // The body, looked up again when the transform (perhaps its parent) changed or bodies came or went.
    WeakRef<Rigidbody> body;
    std::uint32_t bodyVersion = 0;
    bool bodyStale = true;
    // Slots of the colliders this one is in contact with; both sides list each other.
    std::vector<int> partners;
};

enum class ContactKind { None, Collision, Trigger };

// A contact waiting for dispatch. The references are weak because a handler for an earlier contact
// may destroy either collider. Point, normal and depth are taken before bodies are pushed out, so
// they describe the overlap as it was found.
struct QueuedContact {
    ContactKind kind;
    WeakRef<BoxCollider> first;
    WeakRef<BoxCollider> second;
    Vector3 point;
    Vector3 normal;  // from second toward first
    float depth;
};

struct World {
    std::vector<Watch> watch;
    std::vector<Entry> entries;
    std::vector<int> freeSlots;
    std::vector<Rigidbody*> bodies;
    // Holds the bounds of every finite box, by slot.
    BroadphaseGrid grid;
    std::vector<int> changed;  // ascending slots
    // The same set as changed, indexed by slot, so the pair loops can test the other side without
    // a search.
    std::vector<std::uint8_t> isChanged;
    std::vector<QueuedContact> queue;
    bool stepping = false;
};

// Never destroyed: scenes torn down at exit still take their colliders out of it.
World& TheWorld() {
    static World* world = new World;
    return *world;
}

bool IsDynamic(const Rigidbody* body) { return body && !body->isKinematic(); }

// Destroyed, or on an object that is, even while the destruction waits for the end of the frame.
bool GoingAway(const BoxCollider& collider) {
    if (collider.destroyPending()) return true;
    for (const Transform* t = &collider.transform(); t; t = t->parent())
        if (t->gameObject().destroyPending()) return true;
    return false;
}

bool TakesPart(const BoxCollider& collider) { return collider.isActiveAndEnabled() && !GoingAway(collider); }

// Brings the cached box and the grid up to date together, and does nothing if neither transform
// version nor shape changed. A non-finite box enters the grid as empty bounds. Queries call this
// too, so it must leave Watch alone: the next step still has to see the move.
void RefreshBox(World& w, int slot) {
    Entry& e = w.entries[slot];
    const std::uint32_t version = e.collider->transform().version();
    if (!e.boxStale && e.boxVersion == version) return;
    e.box = e.collider->worldBox();
    e.boxVersion = version;
    e.boxStale = false;
    e.finite = e.box.IsFinite();
    w.grid.Update(slot, e.finite ? e.box.Bounds() : Aabb::Empty());
}

// The cache holds a null result as well, so a collider without a body is not looked up again until
// its transform or the set of bodies changes.
Rigidbody* BodyOf(World& w, int slot) {
    Entry& e = w.entries[slot];
    const std::uint32_t version = e.collider->transform().version();
    if (e.bodyStale || e.bodyVersion != version) {
        e.body = e.collider->attachedRigidbody();
        e.bodyVersion = version;
        e.bodyStale = false;
    }
    return e.body.get();
}

// Refreshes every changed box before any pair is tested, so the later passes compare boxes from
// the same moment. Walking the slots upwards is what keeps the changed list ascending.
void FindChanged(World& w) {
    w.changed.clear();
    w.isChanged.assign(w.entries.size(), 0);
    for (int slot = 0; slot < static_cast<int>(w.watch.size()); ++slot) {
        Watch& watch = w.watch[slot];
        if (!watch.object) continue;
        const std::uint32_t version = watch.object->transform().version();
        const int layer = watch.object->layer();
        // The layer is compared separately because a new layer can start or end contacts without
        // the transform moving.
        if (!watch.flagged && version == watch.seenVersion && layer == watch.seenLayer) continue;
        watch.seenVersion = version;
        watch.seenLayer = layer;
        watch.flagged = false;
        RefreshBox(w, slot);
        w.changed.push_back(slot);
        w.isChanged[slot] = 1;
    }
}

// Cheap early out: boxes inside bounds that do not overlap deeper than the tolerance cannot either.
bool BoundsOverlap(const World& w, int a, int b) {
    return w.entries[a].finite && w.entries[b].finite &&
           w.grid.bounds(a).OverlapsDeeperThan(w.grid.bounds(b), kTouchTolerance);
}

// Whether the pair is in contact now, and as what; the bounds must overlap already.
ContactKind Evaluate(World& w, int a, int b, BoxPenetration* penetration) {
    const BoxCollider& ca = *w.entries[a].collider;
    const BoxCollider& cb = *w.entries[b].collider;
    if (!Physics::LayersCollide(ca.gameObject().layer(), cb.gameObject().layer())) return ContactKind::None;
    // No body on either side, or two parts of one body.
    if (BodyOf(w, a) == BodyOf(w, b)) return ContactKind::None;
    // The destruction check climbs the parents and the box test is the costliest part, so both
    // come after the layer and body checks. RecheckContacts passes a null penetration because it
    // needs only the yes or no.
    if (GoingAway(ca) || GoingAway(cb) || !BoxesOverlap(w.entries[a].box, w.entries[b].box, penetration))
        return ContactKind::None;
    return ca.isTrigger() || cb.isTrigger() ? ContactKind::Trigger : ContactKind::Collision;
}

// Either list can answer, since both sides record a contact, so the shorter is searched. For a car
// with 2 partners on a ground with 300, that means looking at 2 entries.
bool InContact(const World& w, int a, int b) {
    const std::vector<int>& pa = w.entries[a].partners;
    const std::vector<int>& pb = w.entries[b].partners;
    const std::vector<int>& shorter = pa.size() <= pb.size() ? pa : pb;
    return std::find(shorter.begin(), shorter.end(), pa.size() <= pb.size() ? b : a) != shorter.end();
}

// Fills the gap with the last entry instead of shifting the rest, so the order of partners is not
// kept. A slot that is not listed is ignored.
void Forget(std::vector<int>& partners, int slot) {
    const auto it = std::find(partners.begin(), partners.end(), slot);
    if (it == partners.end()) return;
    *it = partners.back();
    partners.pop_back();
}

void EndContact(World& w, int a, int b) {
    Forget(w.entries[a].partners, b);
    Forget(w.entries[b].partners, a);
}

// Contacts of changed colliders that separated, or whose parties may no longer collide, end.
void RecheckContacts(World& w) {
    std::vector<int> partners;
    for (int slot : w.changed) {
        // Works on a copy because EndContact removes entries from the list being walked. The
        // vector sits outside the loop so its storage can be reused.
        partners = w.entries[slot].partners;
        for (int other : partners) {
            if (w.isChanged[other] && other < slot) continue;  // checked from the other side already
            if (!BoundsOverlap(w, slot, other) || Evaluate(w, slot, other, nullptr) == ContactKind::None)
                EndContact(w, slot, other);
        }
    }
}

// Works on the world-aligned bounds, not the rotated boxes, so the point is approximate for turned
// colliders. On one axis, spans 0 to 2 and 1 to 4 overlap from 1 to 2, giving 1.5.
Vector3 MiddleOfOverlap(const Aabb& a, const Aabb& b) {
    return (glm::max(a.min, b.min) + glm::min(a.max, b.max)) * 0.5f;
}

void FindNewContacts(World& w) {
    for (int slot : w.changed) {
        if (!w.entries[slot].finite) continue;
        w.grid.Query(w.grid.bounds(slot), [&](int other) {
            // When slots 3 and 7 both changed, the pair is handled from 3 and skipped from 7; when
            // only 7 changed, 7 handles it. Pairs already in contact are dropped here, which is
            // what limits a touch to one notification.
            if (other == slot || (w.isChanged[other] && other < slot) || !BoundsOverlap(w, slot, other) ||
                InContact(w, slot, other))
                return;
            BoxPenetration p;
            const ContactKind kind = Evaluate(w, slot, other, &p);
            if (kind == ContactKind::None) return;
            // Recorded on both sides at once, so InContact rejects the pair if it comes up again
            // in this pass.
            w.entries[slot].partners.push_back(other);
            w.entries[other].partners.push_back(slot);
            w.queue.push_back({kind, w.entries[slot].collider, w.entries[other].collider,
                               MiddleOfOverlap(w.grid.bounds(slot), w.grid.bounds(other)), p.normal, p.depth});
        });
    }
}

// Runs after FindNewContacts so that contacts begun in this step push too. Triggers neither push
// nor get pushed, and a pair of dynamic bodies is left alone.
void PushOutDynamicBodies(World& w) {
    for (int slot : w.changed) {
        Entry& e = w.entries[slot];
        if (e.partners.empty() || e.collider->isTrigger()) continue;
        Rigidbody* body = BodyOf(w, slot);
        if (!IsDynamic(body)) continue;
        for (int other : e.partners) {
            const Entry& o = w.entries[other];
            if (o.collider->isTrigger() || IsDynamic(BodyOf(w, other))) continue;
            RefreshBox(w, slot);  // an earlier push in this loop moved it
            BoxPenetration p;
            // The contact may be gone by now, since a push out of one collider can also free the
            // body from the next.
            if (!BoxesOverlap(e.box, o.box, &p)) continue;
            Transform& t = body->transform();
            // A depth of 0.03 moves the body 0.025 along the normal and leaves 0.005 of overlap.
            // At 0.004 the body stays put, but its motion into the surface is still stopped below.
            if (p.depth > PhysicsWorld::kRestingDepth)
                t.position(t.position() + p.normal * (p.depth - PhysicsWorld::kRestingDepth));
            // Negative when the body moves against the normal, that is, into the other collider.
            // With velocity (2, -3, 0) and normal (0, 1, 0), into is -3 and the velocity becomes
            // (2, 0, 0): sliding survives, and a body already moving away is not slowed.
            const float into = glm::dot(body->velocity(), p.normal);
            if (into < 0.0f) body->velocity(body->velocity() - p.normal * into);
        }
    }
}

// The stored normal points toward the first party, so sign is 1 for the first and -1 for the
// second; each is then given a normal pointing toward itself. The depth is handed over negated.
Collision Describe(BoxCollider& self, BoxCollider& other, const QueuedContact& contact, float sign) {
    Collision collision;
    collision.collider = &other;
    collision.gameObject = &other.gameObject();
    collision.rigidbody = other.attachedRigidbody();
    collision.transform = collision.rigidbody ? &collision.rigidbody->transform() : &other.transform();
    collision.contacts.push_back({contact.point, contact.normal * sign, -contact.depth, &self, &other});
    return collision;
}

// Tells one party: the collider's object, then its body's object when that is another one. Both colliders are
// checked again before each call, since any handler may have disabled or destroyed either.
void Tell(const QueuedContact& contact, bool firstParty) {
    const WeakRef<BoxCollider>& selfRef = firstParty ? contact.first : contact.second;
    const WeakRef<BoxCollider>& otherRef = firstParty ? contact.second : contact.first;
    // Returns both colliders or neither, so testing self alone is enough afterwards.
    auto parties = [&]() -> std::pair<BoxCollider*, BoxCollider*> {
        BoxCollider* self = selfRef.get();
        BoxCollider* other = otherRef.get();
        if (!self || !other || !TakesPart(*self) || !TakesPart(*other)) return {nullptr, nullptr};
        return {self, other};
    };
    auto [self, other] = parties();
    if (!self) return;
    Rigidbody* body = self->attachedRigidbody();
    // Weak because the first object's handler may destroy the second. When the body sits on the
    // collider's own object the second entry is null, which ends the loop and keeps that object
    // from being told twice.
    const WeakRef<GameObject> targets[] = {
        &self->gameObject(), body && &body->gameObject() != &self->gameObject() ? &body->gameObject() : nullptr};
    for (const WeakRef<GameObject>& target : targets) {
        std::tie(self, other) = parties();
        GameObject* object = target.get();
        if (!self || !object) return;
        if (contact.kind == ContactKind::Trigger)
            Behaviour::DispatchTriggerEnter(*object, *other);
        else
            Behaviour::DispatchCollisionEnter(*object,
                                              Describe(*self, *other, contact, firstParty ? 1.0f : -1.0f));
    }
}

void Dispatch(World& w) {
    // The queue is moved out of the world first, so a handler that calls Reset can't free the list
    // being walked.
    std::vector<QueuedContact> queue;
    queue.swap(w.queue);
    for (const QueuedContact& contact : queue) {
        Tell(contact, true);
        Tell(contact, false);
    }
}

}  // namespace

void PhysicsWorld::Add(BoxCollider& collider) {
    if (collider.slot_ >= 0) return;
    World& w = TheWorld();
    int slot;
    // Freed slots are reused and live ones never move, because partner lists and the grid refer to
    // colliders by slot number.
    if (!w.freeSlots.empty()) {
        slot = w.freeSlots.back();
        w.freeSlots.pop_back();
    } else {
        slot = static_cast<int>(w.entries.size());
        w.entries.emplace_back();
        w.watch.emplace_back();
    }
    // The fresh Entry and Watch start out stale and flagged, so the next step computes box and
    // body and treats the collider as changed. It enters the grid at its first refresh.
    w.entries[slot] = Entry{};
    w.entries[slot].collider = &collider;
    w.watch[slot] = Watch{};
    w.watch[slot].object = &collider.gameObject();
    collider.slot_ = slot;
}

void PhysicsWorld::Remove(BoxCollider& collider) {
    if (collider.slot_ < 0) return;
    World& w = TheWorld();
    const int slot = collider.slot_;
    // Must happen before the slot is freed; otherwise the next collider to get this number would
    // seem to be in contact with the old partners already.
    for (int other : w.entries[slot].partners) Forget(w.entries[other].partners, slot);
    w.entries[slot] = Entry{};
    w.watch[slot] = Watch{};
    w.grid.Remove(slot);
    w.freeSlots.push_back(slot);
    collider.slot_ = -1;
}

void PhysicsWorld::Add(Rigidbody& body) {
    if (body.slot_ >= 0) return;
    World& w = TheWorld();
    body.slot_ = static_cast<int>(w.bodies.size());
    w.bodies.push_back(&body);
}

void PhysicsWorld::Remove(Rigidbody& body) {
    if (body.slot_ < 0) return;
    World& w = TheWorld();
    // The last body takes over the vacated slot, so removal needs no search but changes the order.
    // If the body is itself the last, these writes change nothing, and setting its slot to -1 must
    // come after them.
    Rigidbody* last = w.bodies.back();
    w.bodies[body.slot_] = last;
    last->slot_ = body.slot_;
    w.bodies.pop_back();
    body.slot_ = -1;
}

void PhysicsWorld::BodiesChanged(GameObject& object) {
    World& w = TheWorld();
    for (BoxCollider* collider : object.GetComponentsInChildren<BoxCollider>(true)) {
        if (collider->slot_ < 0) continue;
        w.entries[collider->slot_].bodyStale = true;
        // A new or lost body can start or end contacts while nothing moves, so the collider has to
        // be flagged for the next step.
        w.watch[collider->slot_].flagged = true;
    }
}

void PhysicsWorld::ShapeChanged(BoxCollider& collider) {
    if (collider.slot_ < 0) return;
    World& w = TheWorld();
    // Both marks are needed: a query may refresh the box and clear boxStale before the next step,
    // while flagged is cleared only by FindChanged.
    w.entries[collider.slot_].boxStale = true;
    w.watch[collider.slot_].flagged = true;
}

void PhysicsWorld::Step(float deltaTime) {
    World& w = TheWorld();
    if (w.stepping) {
        Log::Error("Physics.Simulate can't run inside a contact handler; the call is ignored");
        return;
    }
    w.stepping = true;
    // Clears the flag on every way out, including an exception thrown by a handler.
    struct Unlock {
        bool& stepping;
        ~Unlock() { stepping = false; }
    } unlock{w.stepping};

    const Vector3 gravity = Physics::gravity();
    for (Rigidbody* body : w.bodies) {
        // Taken and cleared for kinematic bodies too, so forces don't pile up and act all at once
        // when a body turns dynamic.
        Vector3 force = body->pendingForce_;
        body->pendingForce_ = Vector3(0.0f);
        if (!IsDynamic(body)) continue;
        if (const auto* constant = body->gameObject().GetComponent<ConstantForce>())
            if (constant->isActiveAndEnabled()) force += constant->force();
        // Velocity is updated first and the new value moves the body. From rest, with gravity
        // -9.81 and a step of 0.02, velocity becomes -0.1962 and the body drops 0.003924. Gravity
        // is added after the division, so mass doesn't affect the fall; the mass setter keeps the
        // divisor above zero.
        body->velocity_ += (force / body->mass_ + (body->useGravity_ ? gravity : Vector3(0.0f))) * deltaTime;
        Transform& t = body->transform();
        t.position(t.position() + body->velocity_ * deltaTime);
    }
    FindChanged(w);
    RecheckContacts(w);
    FindNewContacts(w);
    PushOutDynamicBodies(w);
    Dispatch(w);
}

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers, RaycastHit& hit) {
    World& w = TheWorld();
    int nearest = -1;
    RayBoxHit nearestHit;
    // Shrinks to the nearest hit so far, so later boxes are tested against an ever shorter ray.
    float reach = maxDistance;
    for (int slot = 0; slot < static_cast<int>(w.entries.size()); ++slot) {
        const Entry& e = w.entries[slot];
        if (!e.collider || !(LayerMask::Bit(e.collider->gameObject().layer()) & layerMask)) continue;
        if (e.collider->isTrigger() && !hitTriggers) continue;
        RefreshBox(w, slot);
        if (!e.finite) continue;
        const auto found = RaycastBox(e.box, ray, reach);
        // At equal distances the lower slot wins. The nearest >= 0 test keeps a first hit at
        // exactly maxDistance from being thrown out as a tie.
        if (!found || (nearest >= 0 && found->distance >= reach) || GoingAway(*e.collider)) continue;
        nearest = slot;
        nearestHit = *found;
        reach = found->distance;
    }
    if (nearest < 0) return false;
    BoxCollider* collider = w.entries[nearest].collider;
    hit.collider = collider;
    hit.rigidbody = collider->attachedRigidbody();
    hit.transform = hit.rigidbody ? &hit.rigidbody->transform() : &collider->transform();
    hit.point = ray.GetPoint(nearestHit.distance);
    hit.normal = nearestHit.normal;
    hit.distance = nearestHit.distance;
    return true;
}

std::vector<BoxCollider*> PhysicsWorld::Overlap(const OrientedBox& box, int layerMask, bool includeTriggers) {
    World& w = TheWorld();
    std::vector<BoxCollider*> found;
    if (!box.IsFinite()) return found;
    const Aabb bounds = box.Bounds();
    for (int slot = 0; slot < static_cast<int>(w.entries.size()); ++slot) {
        const Entry& e = w.entries[slot];
        if (!e.collider || !(LayerMask::Bit(e.collider->gameObject().layer()) & layerMask)) continue;
        if (e.collider->isTrigger() && !includeTriggers) continue;
        RefreshBox(w, slot);
        // Comparing bounds first spares most distant colliders the oriented box test.
        if (!e.finite || !bounds.OverlapsDeeperThan(w.grid.bounds(slot), kTouchTolerance)) continue;
        if (BoxesOverlap(box, e.box) && !GoingAway(*e.collider)) found.push_back(e.collider);
    }
    return found;
}

void PhysicsWorld::Reset() {
    World& w = TheWorld();
    // Components outlive the reset, so their slots go back to -1: a later Remove then does nothing
    // instead of indexing the emptied lists, and a later Add can register them again.
    for (Entry& e : w.entries)
        if (e.collider) e.collider->slot_ = -1;
    for (Rigidbody* body : w.bodies) body->slot_ = -1;
    w = World{};
}

int PhysicsWorld::colliderCount() {
    const World& w = TheWorld();
    return static_cast<int>(w.entries.size() - w.freeSlots.size());
}

int PhysicsWorld::contactCount() {
    // Both sides list a contact, so 3 contacts count as 6 ends.
    int ends = 0;
    for (const Entry& e : TheWorld().entries) ends += static_cast<int>(e.partners.size());
    return ends / 2;
}
