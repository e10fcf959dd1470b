/*
 * Answers through the owning object, so both calls need gameObject_ set, which GameObject::Attach
 * does.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

Transform& Component::transform() const { return gameObject_->transform(); }

bool Component::isActiveAndEnabled() const { return gameObject_->activeInHierarchy(); }
