/*
 * Works in light space, where the light looks down -z and a larger z is nearer to it. The view
 * corners and the receivers each grow a box; the overlap of the two in x and y becomes the square
 * shadow area, and casters then only stretch the depth range. The area is fitted once, at the
 * first caster or in Finish, so receivers have to be added before that.
 */
#include "engine/render/ShadowFit.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace {

// Sizes change in steps of this many world units.
constexpr float kSizeStep = 4.0f;
constexpr float kDepthMargin = 1.0f;

}  // namespace

ShadowFitter::ShadowFitter(Vector3 lightDirection, const Vector3 viewCorners[8], int resolution)
    : resolution_(resolution), view_(Bounds::Empty()), receivers_(Bounds::Empty()) {
    const Vector3 dir = glm::normalize(lightDirection);
    // lookAt needs an up vector that is not parallel to the direction, so a nearly vertical light
    // uses z.
    const Vector3 up = std::abs(dir.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    lightView_ = glm::lookAt(Vector3(0.0f), dir, up);
    for (int i = 0; i < 8; ++i) view_.Encapsulate(Vector3(lightView_ * Vector4(viewCorners[i], 1.0f)));
    nearZ_ = -1e30f;
    farZ_ = 1e30f;
}

void ShadowFitter::AddReceiver(const Bounds& worldBounds) {
    receivers_.Encapsulate(worldBounds.Transformed(lightView_));
}

void ShadowFitter::FitArea() {
    areaFitted_ = true;
    if (receivers_.empty()) return;
    const Vector2 lo = glm::max(Vector2(view_.min()), Vector2(receivers_.min()));
    const Vector2 hi = glm::min(Vector2(view_.max()), Vector2(receivers_.max()));
    if (lo.x >= hi.x || lo.y >= hi.y) return;
    // With a step of 4, an overlap of 10 by 7 gives a square of side 12, and stays 12 until the
    // longer side passes 12 or falls to 8.
    const float size = std::ceil(std::max(hi.x - lo.x, hi.y - lo.y) / kSizeStep) * kSizeStep;
    const float texel = size / static_cast<float>(resolution_);
    const Vector2 center = (lo + hi) * 0.5f;
    areaMin_ = glm::floor((center - size * 0.5f) / texel) * texel;
    areaMax_ = areaMin_ + Vector2(size);
    farZ_ = receivers_.min().z;
    nearZ_ = receivers_.max().z;
}

bool ShadowFitter::AcceptCaster(const Bounds& worldBounds) {
    if (!areaFitted_) FitArea();
    // An area of zero width means that no receiver lies in view.
    if (areaMax_.x <= areaMin_.x) return false;
    const Bounds b = worldBounds.Transformed(lightView_);
    const Vector3 lo = b.min(), hi = b.max();
    // Only casters between the receivers and the light matter.
    if (hi.x < areaMin_.x || lo.x > areaMax_.x || hi.y < areaMin_.y || lo.y > areaMax_.y || hi.z < farZ_)
        return false;
    nearZ_ = std::max(nearZ_, hi.z);
    return true;
}

ShadowFit ShadowFitter::Finish() {
    if (!areaFitted_) FitArea();
    ShadowFit fit;
    if (areaMax_.x <= areaMin_.x) return fit;
    fit.valid = true;
    fit.lightView = lightView_;
    // glm::ortho takes distances along -z, hence the signs: nearZ_ 5 and farZ_ -20 become -6 and
    // 21 with the margin.
    const Matrix4 projection =
        glm::ortho(areaMin_.x, areaMax_.x, areaMin_.y, areaMax_.y, -nearZ_ - kDepthMargin, -farZ_ + kDepthMargin);
    fit.viewProjection = projection * lightView_;
    const Matrix4 toTexture =
        glm::translate(Matrix4(1.0f), Vector3(0.5f)) * glm::scale(Matrix4(1.0f), Vector3(0.5f));
    fit.sampleMatrix = toTexture * fit.viewProjection;
    fit.texelSize = (areaMax_.x - areaMin_.x) / static_cast<float>(resolution_);
    return fit;
}
