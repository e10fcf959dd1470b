/*
 * Derives a rectangle from anchors, pivot and size, and turns it into a local position on the
 * Transform. Setters store a value and pass through Changed, which counts the layout change and
 * places this object alone. Rectangles are not stored: rect() works them out on demand, climbing
 * the parents as far as the anchors stretch. World corners and screen hits first refresh the
 * ancestors through ApplyChain, while the AsPlaced variant relies on an earlier layout pass.
 */
#include "engine/canvas/RectTransform.h"

#include <cmath>
#include <vector>

#include "engine/canvas/Canvas.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayoutVersion.h"

RectTransform* RectTransform::Create(std::string name, Transform* parent) {
    GameObject* object = GameObject::Create(std::move(name), parent);
    return object->AddComponent<RectTransform>();
}

void RectTransform::anchorMin(Vector2 value) { Changed(Assign(anchorMin_, value)); }

void RectTransform::anchorMax(Vector2 value) { Changed(Assign(anchorMax_, value)); }

// Both corners are stored before Changed runs, so there is one layout bump and no placement from a
// half-updated pair. The results are kept in variables because || would skip the second
// assignment.
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    const bool minChanged = Assign(anchorMin_, min);
    const bool maxChanged = Assign(anchorMax_, max);
    Changed(minChanged || maxChanged);
}

void RectTransform::pivot(Vector2 value) { Changed(Assign(pivot_, value)); }

void RectTransform::anchoredPosition(Vector2 value) { Changed(Assign(anchoredPosition_, value)); }

void RectTransform::sizeDelta(Vector2 value) { Changed(Assign(sizeDelta_, value)); }

// Moves the lower-left corner and leaves offsetMax where it was. With pivot 0.5, size 100 and
// position 0, going from -50 to -30 gives delta 20, size 80 and position 10, so the upper corner
// stays at 50.
void RectTransform::offsetMin(Vector2 value) {
    const Vector2 delta = value - offsetMin();
    sizeDelta_ -= delta;
    anchoredPosition_ += delta * (Vector2(1.0f) - pivot_);
    Changed(delta != Vector2(0.0f));
}

void RectTransform::offsetMax(Vector2 value) {
    const Vector2 delta = value - offsetMax();
    sizeDelta_ += delta;
    anchoredPosition_ += delta * pivot_;
    Changed(delta != Vector2(0.0f));
}

bool RectTransform::Assign(Vector2& field, Vector2 value) {
    if (field == value) return false;
    field = value;
    return true;
}

// Placement runs even for an equal value, since the parent's rectangle may have changed since the
// last one.
void RectTransform::Changed(bool valueChanged) {
    if (valueChanged) LayoutVersion::Bump();
    ApplyPlacement();
}

RectTransform* RectTransform::parentRect() const {
    Transform* parent = transform().parent();
    if (!parent) return nullptr;
    // The cache holds only for the same parent and a live component; a failed search is repeated,
    // so a RectTransform added to the parent later is found.
    if (parent == cachedParent_)
        if (RectTransform* cached = cachedParentRect_.get()) return cached;
    auto* found = parent->gameObject().GetComponent<RectTransform>();
    cachedParent_ = parent;
    cachedParentRect_ = WeakRef<RectTransform>(found);
    return found;
}

Rect RectTransform::rect() const {
    Vector2 size = sizeDelta_;
    // Only stretched anchors take a share of the parent's size; skipping the parent's chain otherwise is most
    // of what a hit test over many widgets saves.
    if (anchorMax_ != anchorMin_)
        if (const RectTransform* parent = parentRect()) size += parent->rect().size() * (anchorMax_ - anchorMin_);
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::ApplyPlacement() {
    const RectTransform* parent = parentRect();
    if (!parent) return;
    const Rect area = parent->rect();
    // The pivot picks a point between the anchors: 0.25 and 0.75 with pivot 0 give 0.25, which in
    // a parent spanning -400 to 400 is x = -200 before anchoredPosition is added.
    const Vector2 anchorPoint = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    const Vector2 position = area.min() + area.size() * anchorPoint + anchoredPosition_;
    const Vector3 current = transform().localPosition();
    if (current.x != position.x || current.y != position.y)
        transform().localPosition(Vector3(position, current.z));
}

void RectTransform::ApplyChain() {
    std::vector<RectTransform*> chain;
    for (RectTransform* r = this; r; r = r->parentRect()) chain.push_back(r);
    // The chain holds at least this object, so back() is valid. The scaler runs before the
    // placements, which then read the root as it leaves it.
    if (auto* canvas = chain.back()->gameObject().GetComponent<Canvas>()) canvas->ApplyScaler();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->ApplyPlacement();
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() {
    ApplyChain();
    const Rect r = rect();
    const Transform& t = transform();
    return {t.TransformPoint({r.x, r.y, 0.0f}), t.TransformPoint({r.x + r.width, r.y, 0.0f}),
            t.TransformPoint({r.x + r.width, r.y + r.height, 0.0f}),
            t.TransformPoint({r.x, r.y + r.height, 0.0f})};
}

bool RectTransform::ScreenPointToLocal(Vector2 screenPoint, Vector2& local) {
    ApplyChain();
    return ScreenPointToLocalAsPlaced(screenPoint, local);
}

bool RectTransform::ScreenPointToLocalAsPlaced(Vector2 screenPoint, Vector2& local) const {
    const Matrix4 toLocal = transform().worldToLocalMatrix();
    // A ray from in front of the screen straight into it, met with the object's plane z = 0.
    const Vector3 origin = Vector3(toLocal * Vector4(screenPoint, 1.0f, 1.0f));
    // With w = 0 the matrix's translation leaves the direction alone. The sign of t below is not
    // tested, so a plane in front of the starting point is met too.
    const Vector3 direction = Vector3(toLocal * Vector4(0.0f, 0.0f, -1.0f, 0.0f));
    if (std::fabs(direction.z) < 1e-6f) return false;
    const float t = -origin.z / direction.z;
    local = Vector2(origin + direction * t);
    // A NaN direction passes the edge-on test, as its comparison is false, and is caught here;
    // local has then already been overwritten.
    return std::isfinite(local.x) && std::isfinite(local.y);
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) {
    Vector2 local;
    return ScreenPointToLocal(screenPoint, local) && rect().Contains(local);
}
