/*
 * Keeps the list of active cameras and does the maths between world, viewport and screen space.
 * Enabling a camera adds it to a registry and disabling or destroying it removes it; allCameras
 * hands out a depth-sorted copy that is rebuilt after a change. The matrices are computed afresh
 * on each call from the transform, the lens settings and the Screen size, and the point
 * conversions and visibility tests are built on them.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Lifecycle.h"
#include "engine/render/Frustum.h"
#include "engine/render/MeshRenderer.h"

namespace {

// Raw pointers in the order the cameras were enabled. Each camera must take itself out before it
// dies.
std::vector<Camera*>& registry() {
    static std::vector<Camera*> list;
    return list;
}

// The registry in rendering order, sorted again only after a change, so a frame allocates nothing for it.
std::vector<Camera*> byDepth;
bool byDepthCurrent = false;

const Matrix4 kFlipZ = glm::scale(Matrix4(1.0f), Vector3(1.0f, 1.0f, -1.0f));

}  // namespace

// Covers a camera destroyed while still registered; after an earlier OnDisable this does nothing.
Camera::~Camera() { Unregister(); }

Camera* Camera::main() {
    const auto& list = registry();
    // Walks in enable order, so among several tagged cameras the earliest enabled wins, whatever
    // its depth.
    for (Camera* c : list)
        if (c->gameObject().CompareTag("MainCamera")) return c;
    return list.empty() ? nullptr : list.front();
}

const std::vector<Camera*>& Camera::allCameras() {
    if (!byDepthCurrent) {
        byDepth = registry();
        // The sort must be stable to keep enable order among equal depths: depths 1, 0, 0 come out
        // as second, third, first.
        std::stable_sort(byDepth.begin(), byDepth.end(),
                         [](Camera* a, Camera* b) { return a->depth_ < b->depth_; });
        byDepthCurrent = true;
    }
    return byDepth;
}

void Camera::depth(float value) {
    depth_ = value;
    byDepthCurrent = false;
}

// The projection uses the tangent of half the angle, which is zero at 0 degrees and has no finite
// value at 180, so both ends are kept out.
void Camera::fieldOfView(float degrees) { fieldOfView_ = std::clamp(degrees, 0.01f, 179.0f); }

void Camera::enabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // enabled_ is already changed here, so isActiveAndEnabled gives the new answer during the
    // refresh.
    Lifecycle::RefreshComponent(*this);
}

bool Camera::isActiveAndEnabled() const { return enabled_ && Component::isActiveAndEnabled(); }

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
// The casts matter: in whole numbers 750 / 1670 would be 0 instead of about 0.449.
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Matrix4 Camera::worldToCameraMatrix() const {
    // Scale is left out: a camera's view does not stretch with its object.
    const Matrix4 world =
        glm::translate(Matrix4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
    // A point 5 units ahead has z = 5 in the camera's own space and -5 after the flip, which is
    // where GL's perspective expects visible points.
    return kFlipZ * glm::inverse(world);
}

Matrix4 Camera::projectionMatrix() const {
    return glm::perspective(fieldOfView_ * Math::kDeg2Rad, aspect(), near_, far_);
}

Ray Camera::ScreenPointToRay(Vector2 screenPoint) const {
    const Matrix4 inverse = glm::inverse(viewProjectionMatrix());
    // Maps pixels to -1..1: on a screen 750 wide, x = 375 gives 0 and x = 750 gives 1.
    const Vector2 ndc(2.0f * screenPoint.x / pixelWidth() - 1.0f, 2.0f * screenPoint.y / pixelHeight() - 1.0f);
    const Vector4 nearPoint = inverse * Vector4(ndc, -1.0f, 1.0f);
    const Vector4 farPoint = inverse * Vector4(ndc, 1.0f, 1.0f);
    // Undoing a perspective projection leaves a w other than 1, so both points are divided by it
    // before they are used as positions.
    const Vector3 a = Vector3(nearPoint) / nearPoint.w;
    const Vector3 b = Vector3(farPoint) / farPoint.w;
    return Ray(a, b - a);
}

Vector3 Camera::WorldToViewportPoint(Vector3 worldPoint) const {
    const Vector4 view = worldToCameraMatrix() * Vector4(worldPoint, 1.0f);
    const Vector4 clip = projectionMatrix() * view;
    // Behind the camera the division flips the point; keep the sign of w so callers can tell by z.
    const float w = clip.w != 0.0f ? clip.w : 1e-20f;
    // View space looks along -z, so the negated z is positive in front of the camera and negative
    // behind it.
    return {(clip.x / w) * 0.5f + 0.5f, (clip.y / w) * 0.5f + 0.5f, -view.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint) const {
    const Vector3 v = WorldToViewportPoint(worldPoint);
    return {v.x * pixelWidth(), v.y * pixelHeight(), v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint) const {
    // Walk the distance z along the ray's projection onto the forward axis.
    const Ray ray = ScreenPointToRay(Vector2(screenPoint));
    const Vector3 forward = transform().forward();
    const float alongForward = glm::dot(ray.direction, forward);
    const float nearDistance = glm::dot(ray.origin - transform().position(), forward);
    if (alongForward <= 0.0f) return ray.origin;
    // The ray starts on the near plane, so that distance is taken off first. With z = 10, a near
    // distance of 0.3 and alongForward 0.5, the ray parameter is 9.7 / 0.5 = 19.4.
    return ray.GetPoint((screenPoint.z - nearDistance) / alongForward);
}

bool Camera::IsVisible(const Bounds& bounds) const {
    return Frustum::FromMatrix(viewProjectionMatrix()).Intersects(bounds);
}

bool Camera::IsVisible(const MeshRenderer& renderer) const {
    // The shift binds tighter than the last &, so this reads one bit of the mask; layer 33 wraps
    // to bit 1. The cheap tests come before the one that builds matrices.
    return renderer.isActiveAndEnabled() && (cullingMask_ >> (renderer.gameObject().layer() & 31) & 1u) &&
           IsVisible(renderer.bounds());
}

void Camera::OnEnable() {
    if (registered_) return;
    registry().push_back(this);
    registered_ = true;
    byDepthCurrent = false;
}

void Camera::OnDisable() { Unregister(); }

void Camera::Unregister() {
    if (!registered_) return;
    // Erasing keeps the order of the others, which main and the stable sort rely on.
    std::erase(registry(), this);
    registered_ = false;
    byDepthCurrent = false;
}
