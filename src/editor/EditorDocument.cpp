/*
 * Holds a lot's pieces as blocks of cells and edits them with undo. FromLevel converts
 * world-placed records into cells; Cells gives a piece's rectangle, which hit tests, overlap
 * checks, placing and rotating share. Most edits call Remember before changing anything, and Undo
 * and Redo move whole states between two stacks; a drag pushes its own starting state instead. The
 * selection holds indices into the piece list, so edits that remove or replace pieces also clear
 * it.
 */
#include "editor/EditorDocument.h"

#include <algorithm>
#include <cmath>

#include "level/LevelDatabase.h"

namespace {

bool Turned(int angle) { return angle == 90 || angle == 270; }

// Rounds to a whole degree and wraps into 0..359: -90 stays -90 after the first remainder, then
// becomes 270; 360 becomes 0.
int NormalAngle(float yaw) {
    const int a = static_cast<int>(std::nearbyint(yaw));
    return ((a % 360) + 360) % 360;
}

template <typename Record>
std::optional<EditorPiece> PieceOf(const Record& record, int index, bool car, Vector2 lotSize) {
    if (index < 0 || !record.element) return std::nullopt;
    const ElementPlacement at = PlaceElement(record, lotSize);
    const std::optional<CellRect> cells = BodyCells(at.position, at.yaw, record.element->Size(), lotSize);
    if (!cells) return std::nullopt;
    return EditorPiece{car, index, cells->col, cells->row, NormalAngle(at.yaw)};
}

}  // namespace

EditorDocument EditorDocument::FromLevel(const Level& level, const LevelDatabase& catalogues, int carKinds,
                                         int obstacleKinds, std::vector<std::string>* skipped) {
    EditorDocument document(Vector2Int(level.size));
    for (int i = 0; i < carKinds && i < catalogues.MovableObjectsCount(); ++i)
        document.carFootprints.push_back(catalogues.movableObjects[static_cast<size_t>(i)]->fieldElement.size);
    for (int i = 0; i < obstacleKinds && i < catalogues.ObstaclesCount(); ++i)
        document.obstacleFootprints.push_back(catalogues.obstacles[static_cast<size_t>(i)]->fieldElement.size);
    document.AddRecords(level.obstacles, catalogues, false, obstacleKinds, level.size, skipped);
    document.AddRecords(level.movableObjects, catalogues, true, carKinds, level.size, skipped);
    return document;
}

template <typename Record>
void EditorDocument::AddRecords(const std::vector<Record>& records, const LevelDatabase& catalogues, bool car,
                                int kinds, Vector2 lotSize, std::vector<std::string>* skipped) {
    for (std::size_t i = 0; i < records.size(); ++i) {
        const Record& record = records[i];
        const int index = catalogues.IndexOf(record.element.get());
        // An index at or past kinds is rejected here; a negative one passes this test and is
        // turned away in PieceOf.
        const auto piece = index < kinds ? PieceOf(record, index, car, lotSize) : std::nullopt;
        if (piece)
            pieces_.push_back(*piece);
        else if (skipped)
            skipped->push_back((car ? "car " : "obstacle ") + std::to_string(i) +
                               (record.element ? " (" + record.element->name + ")" : ""));
    }
}

Vector2Int EditorDocument::Footprint(const EditorPiece& piece) const {
    const auto& list = piece.car ? carFootprints : obstacleFootprints;
    // A negative kind wraps to a huge unsigned value, so it fails the range test below and gets
    // the one-cell fallback like any unknown kind.
    const auto kind = static_cast<std::size_t>(piece.kind);
    return kind < list.size() ? list[kind] : Vector2Int(1, 1);
}

CellRect EditorDocument::Cells(const EditorPiece& piece) const {
    const Vector2Int f = Footprint(piece);
    // A quarter turn swaps the sides: a footprint 2 wide and 5 long covers 5 columns and 2 rows at
    // 90 or 270.
    return Turned(piece.angle) ? CellRect{piece.col, piece.row, f.y, f.x}
                               : CellRect{piece.col, piece.row, f.x, f.y};
}

Vector3 EditorDocument::WorldPosition(const EditorPiece& piece) const {
    const CellRect c = Cells(piece);
    // Rows count down from the top edge while z grows upward. In a lot 15 deep, a block of 2
    // columns and 3 rows at col 2, row 3 has its centre at x = 2 + 1 = 3 and z = 15 - 3 - 1.5 =
    // 10.5.
    return {static_cast<float>(c.col) + static_cast<float>(c.cols) * 0.5f, 0.0f,
            static_cast<float>(size_.y - c.row) - static_cast<float>(c.rows) * 0.5f};
}

std::vector<int> EditorDocument::Problems() const {
    std::vector<int> problems;
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        const CellRect a = Cells(pieces_[i]);
        bool bad = !a.Inside(size_.x, size_.y);
        // Each piece is compared with all the others, not just later ones, so both partners of an
        // overlap are reported.
        for (std::size_t j = 0; j < pieces_.size() && !bad; ++j) bad = i != j && a.Overlaps(Cells(pieces_[j]));
        if (bad) problems.push_back(static_cast<int>(i));
    }
    return problems;
}

bool EditorDocument::IsSelected(int piece) const {
    return std::find(selection_.begin(), selection_.end(), piece) != selection_.end();
}

int EditorDocument::PieceAt(Vector2Int cell) const {
    for (int i = static_cast<int>(pieces_.size()) - 1; i >= 0; --i)
        if (Cells(pieces_[static_cast<size_t>(i)]).Contains(cell.x, cell.y)) return i;
    return -1;
}

void EditorDocument::Remember() {
    undo_.push_back(Current());
    // A new edit starts a different future, so the states that were undone can no longer be
    // redone.
    redo_.clear();
}

void EditorDocument::Restore(const State& state) {
    size_ = state.size;
    pieces_ = state.pieces;
    selection_ = state.selection;
}

void EditorDocument::Place(bool car, int kind, Vector2Int cell, int angle) {
    Remember();
    EditorPiece piece{car, kind, cell.x, cell.y, angle};
    const CellRect c = Cells(piece);
    // Integer halves centre the block on the clicked cell: clicked at column 5, a block 3 wide
    // covers columns 4 to 6, and one 2 wide covers 4 and 5.
    piece.col -= c.cols / 2;
    piece.row -= c.rows / 2;
    pieces_.push_back(piece);
    selection_ = {static_cast<int>(pieces_.size()) - 1};
}

// With add, a piece that is already selected is deselected. Without add, an index that is out of
// range, such as the -1 from PieceAt, just clears the selection.
void EditorDocument::Select(int piece, bool add) {
    if (!add) selection_.clear();
    if (piece < 0 || piece >= static_cast<int>(pieces_.size())) return;
    if (add && IsSelected(piece))
        selection_.erase(std::find(selection_.begin(), selection_.end(), piece));
    else if (!IsSelected(piece))
        selection_.push_back(piece);
}

void EditorDocument::SelectAll() {
    selection_.clear();
    for (int i = 0; i < static_cast<int>(pieces_.size()); ++i) selection_.push_back(i);
}

void EditorDocument::BeginDrag() {
    dragStart_ = pieces_;
    dragRemembered_ = false;
}

void EditorDocument::DragTo(Vector2Int offset) {
    // The start positions are matched to pieces by index, which is meaningless once the piece
    // count differs from that at BeginDrag.
    if (dragStart_.size() != pieces_.size()) return;
    // The undo state is pushed at the first real movement, so a click without motion leaves no
    // undo step, and later calls of the same drag add none.
    if (!dragRemembered_ && offset != Vector2Int(0)) {
        undo_.push_back({size_, dragStart_, selection_});
        redo_.clear();
        dragRemembered_ = true;
    }
    for (int i : selection_) {
        pieces_[static_cast<size_t>(i)].col = dragStart_[static_cast<size_t>(i)].col + offset.x;
        pieces_[static_cast<size_t>(i)].row = dragStart_[static_cast<size_t>(i)].row + offset.y;
    }
}

// About the piece's centre, snapped to whole cells.
void EditorDocument::RotateSelection() {
    if (selection_.empty()) return;
    Remember();
    for (int i : selection_) {
        EditorPiece& piece = pieces_[static_cast<size_t>(i)];
        const CellRect before = Cells(piece);
        piece.angle = (piece.angle + 90) % 360;
        const CellRect after = Cells(piece);
        // Division truncates toward zero, so opposite turns cancel out. A block of 2 columns and 5
        // rows becomes 5 by 2: col moves by -3 / 2 = -1 and row by 3 / 2 = 1; the next turn moves
        // them by 1 and -1, back to the start.
        piece.col += (before.cols - after.cols) / 2;
        piece.row += (before.rows - after.rows) / 2;
    }
}

void EditorDocument::DeleteSelection() {
    if (selection_.empty()) return;
    Remember();
    std::vector<int> doomed = selection_;
    // Highest index first, so that an erase does not shift the indices still to be erased.
    std::sort(doomed.rbegin(), doomed.rend());
    for (int i : doomed) pieces_.erase(pieces_.begin() + i);
    selection_.clear();
}

void EditorDocument::Resize(Vector2Int lotSize) {
    // The clamp comes before the comparison, so a request that ends at the current size adds no
    // undo step. Pieces left outside a smaller lot stay and show up in Problems.
    const Vector2Int clamped = glm::clamp(lotSize, Vector2Int(kMinSide), Vector2Int(kMaxSide));
    if (clamped == size_) return;
    Remember();
    size_ = clamped;
}

void EditorDocument::Replace(std::vector<EditorPiece> pieces) {
    Remember();
    pieces_ = std::move(pieces);
    selection_.clear();
}

bool EditorDocument::Undo() {
    if (undo_.empty()) return false;
    // The present state must be saved before Restore overwrites it, or Redo could not return to
    // it.
    redo_.push_back(Current());
    Restore(undo_.back());
    undo_.pop_back();
    return true;
}

bool EditorDocument::Redo() {
    if (redo_.empty()) return false;
    undo_.push_back(Current());
    Restore(redo_.back());
    redo_.pop_back();
    return true;
}
