#pragma once
// Where the sun's shadow map goes: an orthographic box along the light that covers the part of the camera's
// view where shadows can land (the view volume up to the shadow distance, trimmed to the receivers in view)
// and reaches back toward the light far enough to hold every caster over that area. The box is square, its
// size moves in steps and its corner sits on the texel grid, so shadows do not shimmer while cars move.

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

struct ShadowFit {
    bool valid = false;
    Matrix4 lightView{1.0f};
    Matrix4 viewProjection{1.0f};  // world to the shadow map's clip space
    Matrix4 sampleMatrix{1.0f};    // world to shadow-map texture coordinates and depth (0..1)
    float texelSize = 0.0f;        // world units per shadow-map texel
};

// Feed it the world corners of the view slice, then every receiver in view, then the candidate casters;
// Finish gives the matrices (invalid when no receiver lies in view).
class ShadowFitter {
public:
    ShadowFitter(Vector3 lightDirection, const Vector3 viewCorners[8], int resolution);

    void AddReceiver(const Bounds& worldBounds);
    // True when the caster can throw a shadow onto the fitted area (it then widens the depth range).
    bool AcceptCaster(const Bounds& worldBounds);
    ShadowFit Finish();

    const Matrix4& lightView() const { return lightView_; }

private:
    void FitArea();

    Matrix4 lightView_;
    int resolution_;
    Bounds view_;       // light space
    Bounds receivers_;  // light space
    bool areaFitted_ = false;
    Vector2 areaMin_{0.0f}, areaMax_{0.0f};
    float nearZ_;  // largest light-space z of the casters (toward the light)
    float farZ_;   // smallest light-space z of the receivers
};
