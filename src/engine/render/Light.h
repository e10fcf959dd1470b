#pragma once
// The sun: a directional light shining along its transform's forward axis. The first active light lights the
// scene and, with shadows on, casts them from every renderer that casts shadows (one shadow map fitted to
// what the camera sees, filtered with PCF).

#include "engine/core/Component.h"
#include "engine/core/Math.h"

enum class LightShadows { None, Soft };

class Light : public Component {
public:
    ~Light() override;

    // The light that lights the scene: the first active one, or null.
    static Light* main();

    Color color() const { return color_; }
    void color(Color value) { color_ = value; }
    float intensity() const { return intensity_; }
    void intensity(float value) { intensity_ = value; }
    LightShadows shadows() const { return shadows_; }
    void shadows(LightShadows value) { shadows_ = value; }
    // 0: shadows invisible, 1: shadowed faces get only the ambient light.
    float shadowStrength() const { return shadowStrength_; }
    void shadowStrength(float value) { shadowStrength_ = Math::Clamp01(value); }
    // Side of the square shadow map in texels.
    int shadowResolution() const { return shadowResolution_; }
    void shadowResolution(int value);
    // How far from the camera shadows reach.
    float shadowDistance() const { return shadowDistance_; }
    void shadowDistance(float value) { shadowDistance_ = value; }

    bool enabled() const { return enabled_; }
    void enabled(bool value);
    bool isActiveAndEnabled() const override;

    // Unit vector from the surface toward the light.
    Vector3 towardLight() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Unregister();

    Color color_{1.0f, 0.96f, 0.9f, 1.0f};
    float intensity_ = 1.0f;
    LightShadows shadows_ = LightShadows::Soft;
    float shadowStrength_ = 0.7f;
    int shadowResolution_ = 2048;
    float shadowDistance_ = 250.0f;
    bool enabled_ = true;
    bool registered_ = false;
};
