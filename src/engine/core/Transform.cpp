#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/LayoutVersion.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return &children_[index]->transform();
}

// Takes the first child with a matching name at each level and does not go back. For "A/B" with
// two children named A, only the first is searched for B.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (current) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& child : current->children_)
            if (child->name() == name) {
                next = &child->transform();
                break;
            }
        // Ends the search with null at a missing name, or with the match at the last part of the
        // path.
        if (!next || slash == std::string_view::npos) return const_cast<Transform*>(next);
        current = next;
        path.remove_prefix(slash + 1);
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        const auto& list = parent_->children_;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].get() == gameObject_) return static_cast<int>(i);
    }
    if (Scene* scene = gameObject_->scene()) return scene->RootIndexOf(*gameObject_);
    return 0;
}

// The index counts after the object has been taken out, and one out of range puts it last.
void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        if (Scene* scene = gameObject_->scene()) scene->MoveRoot(*gameObject_, index);
        return;
    }
    Transform* parent = parent_;
    auto self = parent->TakeChild(*gameObject_);
    parent->AdoptChild(std::move(self), index);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(parent_ ? parent_->childCount() : 1 << 30); }

// An object counts as a child of itself, which is also how SetParent refuses to parent an object
// to itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

std::unique_ptr<GameObject> Transform::TakeChild(GameObject& child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
    std::unique_ptr<GameObject> owned = std::move(*it);
    children_.erase(it);
    child.transform_.parent_ = nullptr;
    LayoutVersion::Bump();
    return owned;
}

void Transform::AdoptChild(std::unique_ptr<GameObject> child, int index) {
    child->transform_.parent_ = this;
    child->scene_ = nullptr;
    if (index < 0 || index > childCount()) index = childCount();
    children_.insert(children_.begin() + index, std::move(child));
    LayoutVersion::Bump();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    // World pose, scene and active state are read before detaching, because taking the object out
    // clears its parent link or scene pointer.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    Scene* scene = gameObject_->scene();
    const bool wasActive = gameObject_->activeInHierarchy();

    std::unique_ptr<GameObject> self = parent_ ? parent_->TakeChild(*gameObject_) : scene->TakeRoot(*gameObject_);
    if (parent)
        parent->AdoptChild(std::move(self));
    else
        scene->AdoptRoot(std::move(self));

    if (worldPositionStays) {
        position(worldPosition);
        rotation(worldRotation);
        // The new local scale makes up for the parent's: world scale 1 under a parent of scale 2
        // gives 0.5.
        const Vector3 parentScale = parent ? parent->lossyScale() : Vector3(1);
        localScale(worldScale / parentScale);
    }
    // Needed when the local values are kept: the world matrix changes with the parent, and the old
    // cached one would otherwise still count as current.
    MarkChanged();
    if (wasActive != gameObject_->activeInHierarchy()) Lifecycle::RefreshTree(*gameObject_);
}

void Transform::MarkChanged() {
    ++version_;
    // The layout pass places these objects and puts back a position written past their anchors.
    if (carriesRect_) LayoutVersion::Bump();
    for (auto& child : children_) child->transform_.MarkChanged();
}

void Transform::localPosition(Vector3 value) {
    localPosition_ = value;
    MarkChanged();
}

void Transform::localRotation(Quaternion value) {
    localRotation_ = glm::normalize(value);
    MarkChanged();
}

void Transform::localScale(Vector3 value) {
    localScale_ = value;
    MarkChanged();
}

const Matrix4& Transform::localToWorldMatrix() const {
    if (cachedVersion_ != version_) {
        // Scales first, then rotates, then translates, as the product applies from right to left.
        Matrix4 local = glm::translate(Matrix4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                        glm::scale(Matrix4(1.0f), localScale_);
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        // Rotation is carried separately rather than read back from the matrix, where scale is
        // mixed in.
        worldRotation_ = parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
        cachedVersion_ = version_;
    }
    return world_;
}

const Matrix4& Transform::worldToLocalMatrix() const {
    const Matrix4& world = localToWorldMatrix();
    // Has its own version, so the inverse is computed only when someone asks for it.
    if (inverseVersion_ != version_) {
        worldInverse_ = glm::inverse(world);
        inverseVersion_ = version_;
    }
    return worldInverse_;
}

// The fourth column of the matrix holds the translation.
Vector3 Transform::position() const { return Vector3(localToWorldMatrix()[3]); }

void Transform::position(Vector3 value) { localPosition(parent_ ? parent_->InverseTransformPoint(value) : value); }

Quaternion Transform::rotation() const {
    // Called for its effect of refreshing worldRotation_.
    localToWorldMatrix();
    return worldRotation_;
}

void Transform::rotation(Quaternion value) {
    // Takes the parent's turn out: a target of 120 degrees under a parent turned 90 about the same
    // axis leaves 30.
    localRotation(parent_ ? glm::inverse(parent_->rotation()) * value : value);
}

// Multiplies axis by axis and ignores rotations between the levels.
Vector3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::SetPositionAndRotation(Vector3 worldPosition, Quaternion worldRotation) {
    rotation(worldRotation);
    position(worldPosition);
}

Vector3 Transform::TransformPoint(Vector3 point) const {
    // The 1 in the fourth component makes the translation count.
    return Vector3(localToWorldMatrix() * Vector4(point, 1.0f));
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const {
    return Vector3(worldToLocalMatrix() * Vector4(point, 1.0f));
}

Vector3 Transform::InverseTransformDirection(Vector3 direction) const {
    // Uses rotation alone, so position and scale have no effect and the length is kept.
    return glm::inverse(rotation()) * direction;
}
