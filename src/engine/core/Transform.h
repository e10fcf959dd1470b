#pragma once
// Position, rotation and scale of a GameObject, and its place in the hierarchy. The transform owns its children's
// GameObjects. World values are derived from the parent chain and cached until this transform or an ancestor
// changes; `version()` counts those changes so other systems (physics) can cache too.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

class GameObject;
class Scene;

class Transform {
public:
    explicit Transform(GameObject& owner) : gameObject_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *gameObject_; }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // With worldPositionStays the object keeps its world pose; otherwise it keeps its local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view nameOrPath) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& other) const;
    Transform& root();

    // Local pose.
    Vector3 localPosition() const { return localPosition_; }
    void localPosition(Vector3 value);
    Quaternion localRotation() const { return localRotation_; }
    void localRotation(Quaternion value);
    Vector3 localEulerAngles() const { return Math::EulerAngles(localRotation_); }
    void localEulerAngles(Vector3 degrees) { localRotation(Math::Euler(degrees)); }
    Vector3 localScale() const { return localScale_; }
    void localScale(Vector3 value);

    // World pose.
    Vector3 position() const;
    void position(Vector3 value);
    Quaternion rotation() const;
    void rotation(Quaternion value);
    Vector3 eulerAngles() const { return Math::EulerAngles(rotation()); }
    void eulerAngles(Vector3 degrees) { rotation(Math::Euler(degrees)); }
    Vector3 lossyScale() const;
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);

    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }

    const Matrix4& localToWorldMatrix() const;
    const Matrix4& worldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 point) const;
    Vector3 InverseTransformPoint(Vector3 point) const;
    Vector3 TransformDirection(Vector3 direction) const { return rotation() * direction; }
    Vector3 InverseTransformDirection(Vector3 direction) const;

    void Translate(Vector3 worldDelta) { position(position() + worldDelta); }
    // Rotates by euler degrees about the object's own axes.
    void Rotate(Vector3 eulerDegrees) { localRotation(localRotation_ * Math::Euler(eulerDegrees)); }

    std::uint32_t version() const { return version_; }

private:
    friend class GameObject;
    friend class Scene;
    friend class Lifecycle;

    void MarkChanged();
    std::unique_ptr<GameObject> TakeChild(GameObject& child);
    void AdoptChild(std::unique_ptr<GameObject> child, int index = -1);

    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;

    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};

    // Set once a RectTransform is added: its pose then counts as a change of the UI layout.
    bool carriesRect_ = false;
    std::uint32_t version_ = 1;
    mutable std::uint32_t cachedVersion_ = 0;
    mutable Matrix4 world_{1.0f};
    mutable Quaternion worldRotation_{1, 0, 0, 0};
    mutable std::uint32_t inverseVersion_ = 0;
    mutable Matrix4 worldInverse_{1.0f};
};
