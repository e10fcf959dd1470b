/*
 * Turns the document's pieces into scene objects by clearing both parents and creating the
 * children anew. Nothing is updated in place, so pointers to earlier children must not be kept
 * across a Rebuild.
 */
#include "editor/PieceObjects.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace {

void DestroyChildren(GameObject* parent) {
    if (!parent) return;
    Transform& t = parent->transform();
    // Taken off the parent at once: the save and the next rebuild must not see them before the frame ends.
    while (t.childCount() > 0) {
        // Detaching is what shrinks childCount and ends the loop; taking the last child leaves the
        // other indices unchanged.
        GameObject& child = t.GetChild(t.childCount() - 1)->gameObject();
        child.transform().SetParent(nullptr);
        child.SetActive(false);
        Destroy(&child);
    }
}

}  // namespace

namespace PieceObjects {

void Rebuild(const EditorDocument& document, LevelEditor& editor, const PieceDresser& dress) {
    DestroyChildren(editor.movableParent.get());
    DestroyChildren(editor.obstacleParent.get());
    const std::vector<int> problems = document.Problems();
    for (int i = 0; i < static_cast<int>(document.pieces().size()); ++i) {
        const EditorPiece& piece = document.pieces()[static_cast<size_t>(i)];
        GameObject* parent = piece.car ? editor.movableParent.get() : editor.obstacleParent.get();
        // A missing parent skips only the pieces that belong under it; the others are still built.
        if (!parent) continue;
        const std::string name =
            piece.car ? LevelEditor::MovableName(piece.kind) : LevelEditor::ObstacleName(piece.kind);
        GameObject* object = GameObject::Create(name, &parent->transform());
        object->transform().position(document.WorldPosition(piece));
        object->transform().eulerAngles({0.0f, static_cast<float>(piece.angle), 0.0f});
        const bool problem = std::find(problems.begin(), problems.end(), i) != problems.end();
        // Runs last, so the dresser gets an object already parented, placed and turned; an empty
        // dresser leaves it bare.
        if (dress) dress(*object, piece, problem, document.IsSelected(i));
    }
}

}  // namespace PieceObjects
