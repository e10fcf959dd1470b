#pragma once
// The level being edited as pieces on the grid: each car or obstacle covers a block of whole cells at one of
// the four angles, so whatever is placed is a record the placement rule puts back on exactly those cells.
// Holds the selection and an undo history of whole states. Pieces outside the lot or on each other are
// kept (the author may be moving them) and reported, so the editor can show them in red and refuse a save.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "level/Level.h"
#include "level/LevelDatabase.h"
#include "level/Placement.h"

struct EditorPiece {
    bool car = true;
    int kind = 0;  // index into the editor's car or obstacle definitions
    int col = 0;   // top-left cell of the body; rows count downward from the lot's top edge
    int row = 0;
    int angle = 0;  // 0, 90, 180 or 270

    bool operator==(const EditorPiece&) const = default;
};

class EditorDocument {
public:
    static constexpr int kMinSide = 3;
    static constexpr int kMaxSide = 200;

    EditorDocument() = default;
    explicit EditorDocument(Vector2Int lotSize) : size_(lotSize) {}

    // The pieces of a loaded level; records that are not cars or obstacles of the first `carKinds` /
    // `obstacleKinds` catalogue entries are left out and named in `skipped`.
    static EditorDocument FromLevel(const Level& level, const LevelDatabase& catalogues, int carKinds,
                                    int obstacleKinds, std::vector<std::string>* skipped = nullptr);

    Vector2Int size() const { return size_; }
    const std::vector<EditorPiece>& pieces() const { return pieces_; }
    const std::vector<int>& selection() const { return selection_; }
    bool IsSelected(int piece) const;

    // Footprint (width across, length along) of a kind; set by the editor from its definitions.
    std::vector<Vector2Int> carFootprints, obstacleFootprints;
    CellRect Cells(const EditorPiece& piece) const;
    // World centre and yaw of a piece: where its object stands.
    Vector3 WorldPosition(const EditorPiece& piece) const;

    // Pieces that leave the lot or overlap another.
    std::vector<int> Problems() const;
    bool IsValid() const { return Problems().empty(); }

    // Edits. Each one that changes something can be undone; a drag is one edit (BeginDrag, DragTo...).
    // Adds a piece centred near the cell and selects it alone.
    void Place(bool car, int kind, Vector2Int cell, int angle = 0);
    void Select(int piece, bool add);
    void SelectAll();
    void ClearSelection() { selection_.clear(); }
    void BeginDrag();
    // Moves the selection by whole cells from where it stood at BeginDrag.
    void DragTo(Vector2Int offset);
    void RotateSelection();
    void DeleteSelection();
    void Resize(Vector2Int lotSize);
    void Replace(std::vector<EditorPiece> pieces);
    bool Undo();
    bool Redo();
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }

    // The piece under a cell (the last placed wins), or -1.
    int PieceAt(Vector2Int cell) const;

private:
    struct State {
        Vector2Int size;
        std::vector<EditorPiece> pieces;
        std::vector<int> selection;
    };
    void Remember();
    State Current() const { return {size_, pieces_, selection_}; }
    void Restore(const State& state);
    Vector2Int Footprint(const EditorPiece& piece) const;
    template <typename Record>
    void AddRecords(const std::vector<Record>& records, const LevelDatabase& catalogues, bool car, int kinds,
                    Vector2 lotSize, std::vector<std::string>* skipped);

    Vector2Int size_{15, 15};
    std::vector<EditorPiece> pieces_;
    std::vector<int> selection_;
    std::vector<State> undo_, redo_;
    std::vector<EditorPiece> dragStart_;
    bool dragRemembered_ = false;
};
