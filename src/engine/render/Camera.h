#pragma once
// A view into the scene. The camera looks along its transform's forward (+z) with +x to the right on screen:
// view = diag(1, 1, -1) * inverse(world transform), then a standard GL perspective with the vertical field of
// view. The z flip turns the engine's left-handed look direction into GL's; it also mirrors triangle winding,
// so front faces are clockwise on screen (the renderer sets that).
//
// Screen points are pixels of the game's screen (Screen::width x height), origin bottom-left, y up.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Ray.h"
#include "engine/render/Bounds.h"

class MeshRenderer;

enum class CameraClearFlags { SolidColor, DepthOnly, Nothing };

class Camera : public Component {
public:
    ~Camera() override;

    // The first active camera tagged "MainCamera", else the first active camera; null when there is none.
    static Camera* main();
    // Active cameras in the order they render (ascending depth, then the order they were enabled). The list is
    // kept between calls and sorted again only when a camera comes, goes or changes its depth.
    static const std::vector<Camera*>& allCameras();

    float fieldOfView() const { return fieldOfView_; }  // vertical, degrees
    void fieldOfView(float degrees);
    float nearClipPlane() const { return near_; }
    void nearClipPlane(float value) { near_ = value; }
    float farClipPlane() const { return far_; }
    void farClipPlane(float value) { far_ = value; }
    Color backgroundColor() const { return background_; }
    void backgroundColor(Color value) { background_ = value; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void clearFlags(CameraClearFlags value) { clearFlags_ = value; }
    float depth() const { return depth_; }
    void depth(float value);
    // Bit n set: objects on layer n are drawn.
    std::uint32_t cullingMask() const { return cullingMask_; }
    void cullingMask(std::uint32_t value) { cullingMask_ = value; }

    bool enabled() const { return enabled_; }
    void enabled(bool value);
    bool isActiveAndEnabled() const override;

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Matrix4 worldToCameraMatrix() const;
    Matrix4 projectionMatrix() const;
    Matrix4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    // A ray from the near plane through the screen point.
    Ray ScreenPointToRay(Vector2 screenPoint) const;
    // Pixels (bottom-left origin) and, in z, the distance in front of the camera along its forward axis.
    Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
    // The inverse: z is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;
    // Viewport coordinates: 0..1 across the screen, z as for WorldToScreenPoint.
    Vector3 WorldToViewportPoint(Vector3 worldPoint) const;

    // Whether the box (or the renderer's box) lies at least partly inside the view volume.
    bool IsVisible(const Bounds& bounds) const;
    bool IsVisible(const MeshRenderer& renderer) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Unregister();

    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    Color background_{0.55f, 0.78f, 0.95f, 1.0f};
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    float depth_ = 0.0f;
    std::uint32_t cullingMask_ = 0xffffffffu;
    bool enabled_ = true;
    bool registered_ = false;
};
