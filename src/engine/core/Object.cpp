/*
 * Null-tolerant entry points to destruction: Destroy only queues the object for
 * Lifecycle::FlushDestroyed, while DestroyImmediate finishes the teardown before it returns.
 */
#include "engine/core/Object.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"

void Destroy(GameObject* object) {
    if (object) Lifecycle::MarkForDestroy(*object);
}

void Destroy(Component* component) {
    if (component) Lifecycle::MarkForDestroy(*component);
}

void DestroyImmediate(GameObject* object) {
    if (object) Lifecycle::DestroyNow(*object);
}

void DestroyImmediate(Component* component) {
    if (component) Lifecycle::DestroyNow(*component);
}
