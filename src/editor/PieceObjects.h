#pragma once
// The document's pieces as the editor's scene objects: one child of the car or obstacle parent per piece,
// named by the naming convention and standing at the piece's world centre and yaw, so a save reads exactly
// what the document holds. The children are made again after every edit, in document order.

#include <functional>

#include "editor/EditorDocument.h"
#include "editor/LevelEditor.h"

// Gives a new piece object its looks; `problem` and `selected` say how to show it.
using PieceDresser =
    std::function<void(GameObject& object, const EditorPiece& piece, bool problem, bool selected)>;

namespace PieceObjects {

void Rebuild(const EditorDocument& document, LevelEditor& editor, const PieceDresser& dress = {});

}  // namespace PieceObjects
