#pragma once
// The root of a UI tree. A screen-space canvas covers the window: its layout is authored for a reference
// resolution (750 x 1670, portrait) and scaled to the window. The default match rule, Expand, scales by the
// smaller of the two ratios, so the whole reference layout always fits and the canvas grows on the long side
// of the window; content anchored to the centre stays centred and stretched backgrounds still fill the
// window. Canvas units map to screen pixels (origin bottom-left), so world space inside a screen-space canvas
// is screen pixels.
//
// A world-space canvas lies in the scene like any object: SetWorldSize(W, H) gives it (W x 100, H x 100)
// canvas units at scale 0.01, which covers a W x H area (a lot); turning it flat onto the ground is the
// caller's. World-space canvases are drawn but not raycast by the event system; their buttons are clicked
// through physics (see WorldSpaceButtons).
//
// Every frame, before events and drawing, the layout pass brings the tree up to date: the scaler, then layout
// groups and placements from the top down. A canvas skips the pass while nothing it depends on changed since
// its last one (see LayoutVersion), so the many hit tests and the drawing of a frame lay it out once.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class Graphic;
class RectTransform;
class Texture;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };
enum class ScreenMatchMode { Expand, MatchWidthOrHeight };

// A quad ready for the sprite batch: world corners counter-clockwise, colour with every alpha applied.
struct CanvasQuad {
    const Texture* texture = nullptr;
    std::array<Vector3, 4> corners{};
    std::array<Vector2, 4> uv{};
    Color color{1.0f};
};

class Canvas final : public Behaviour {
public:
    static constexpr float kReferenceWidth = 750.0f;
    static constexpr float kReferenceHeight = 1670.0f;
    static constexpr float kWorldUnitsPerMetre = 100.0f;

    RenderMode renderMode() const { return renderMode_; }
    void renderMode(RenderMode value);
    // Higher draws later (on top) and is raycast first.
    int sortingOrder() const { return sortingOrder_; }
    void sortingOrder(int value) { sortingOrder_ = value; }
    Vector2 referenceResolution() const { return referenceResolution_; }
    void referenceResolution(Vector2 value);
    ScreenMatchMode screenMatchMode() const { return matchMode_; }
    void screenMatchMode(ScreenMatchMode value);
    // With MatchWidthOrHeight: 0 follows the width, 1 the height, between blends them.
    float matchWidthOrHeight() const { return match_; }
    void matchWidthOrHeight(float value);

    // Screen pixels per canvas unit for a screen-space canvas at the current window size; 1 for world space.
    float scaleFactor() const;
    static float ScaleFactorFor(Vector2 screenSize, Vector2 reference, ScreenMatchMode mode, float match);
    void SetWorldSize(Vector2 worldSize);

    RectTransform& rectTransform();
    // A canvas with no canvas above it. Nested canvases are plain parts of their root's tree.
    bool isRootCanvas() const;

    void UpdateLayout();
    // Sizes and places a screen-space root canvas for the current window (part of UpdateLayout).
    void ApplyScaler();
    // The quads of every visible graphic in drawing order: parents before children, children in order.
    void CollectQuads(std::vector<CanvasQuad>& quads);
    // Graphics under a screen point that take raycasts, top-most first. Screen-space canvases only.
    void Raycast(Vector2 screenPoint, std::vector<Graphic*>& hits);

    // Enabled root canvases in drawing order: by sortingOrder, then by the order they were enabled. Fills the
    // caller's list (cleared first), which a caller keeps between frames so a frame allocates nothing here.
    static void RootCanvases(std::vector<Canvas*>& roots);
    static void UpdateAllLayouts();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    Vector2 referenceResolution_{kReferenceWidth, kReferenceHeight};
    ScreenMatchMode matchMode_ = ScreenMatchMode::Expand;
    float match_ = 0.0f;
    unsigned enableOrder_ = 0;
    // The layout version and the screen size of the last layout pass; version 0 is never current.
    std::uint64_t laidOutVersion_ = 0;
    Vector2 laidOutScreen_{0.0f};
};
