#pragma once
// What the level editor shows in the world: the lot's grid, the palette strip below the lot (the three cars
// and six obstacles drawn with the game's models), the placed pieces dressed in the same models with a red
// veil over pieces that are off the lot or on another piece and a yellow one over the selection, the cars'
// exit numbers on request, and a camera straight above that frames lot and palette between the panels.

#include <vector>

#include "editor/EditorDocument.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class EditorView {
public:
    static constexpr int kPaletteSize = 9;  // cars 0..2, obstacles 3..8

    // Where the palette and the panels leave room for the board, in normalised screen coordinates.
    static constexpr float kBoardTop = 0.68f;
    static constexpr float kBoardBottom = -0.54f;

    // Lays out grid, palette and camera for the lot (again after a resize).
    void Layout(Vector2Int lot);
    // Gives a piece object its model and veils.
    void Dress(GameObject& object, const EditorPiece& piece, bool problem, bool selected) const;
    // Numbers the cars of `exitOrder` (car record indices) on the board; an empty order clears them.
    void ShowOrder(const EditorDocument& document, const std::vector<int>& exitOrder);
    void HighlightTool(int tool);
    // The palette entry at a world point on the ground, or -1; and where an entry lies.
    int PaletteAt(Vector3 point) const;
    Vector3 PaletteCentre(int entry) const { return palette_.at(static_cast<std::size_t>(entry)).centre; }

private:
    struct Entry {
        Vector3 centre;
        Vector2 half;  // half extents on the ground
    };
    void BuildGrid(Transform& root, Vector2Int lot);
    void BuildPalette(Transform& root, Vector2Int lot);
    void FrameCamera(Vector2Int lot) const;

    WeakRef<GameObject> root_;
    WeakRef<GameObject> numbers_;
    WeakRef<GameObject> toolMark_;
    std::vector<Entry> palette_;
    float paletteScale_ = 1.0f;
    float paletteBottom_ = 0.0f;
    Vector2Int lot_{0};
};
