#pragma once
// The level editor at work: takes the pointer on the board (pick from the palette, place, select, drag),
// the panel's buttons and fields and the keys (R rotate, Backspace delete, Z undo, Y redo, A select all,
// Escape drop the tool and the selection), changes the document, and after every change shows the pieces
// again and asks the solver for its verdict.

#include <functional>

#include "editor/EditorVerdict.h"
#include "editorview/EditorPanel.h"
#include "editorview/EditorView.h"
#include "engine/canvas/EventHandlers.h"
#include "engine/core/Behaviour.h"

struct EditorSession;
class LevelEditor;

class EditorController : public Behaviour,
                         public IPointerDownHandler,
                         public IDragHandler,
                         public IPointerUpHandler {
public:
    EditorSession* session = nullptr;
    LevelEditor* editor = nullptr;
    EditorPanel panel;
    // Starts the test play of the level as it stands.
    std::function<void()> play;

    const EditorVerdict& verdict() const { return verdict_; }
    const EditorView& view() const { return view_; }
    // Shows the document again and judges it.
    void Refresh();
    void Save();

    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;

protected:
    void Start() override;
    void Update() override;

private:
    void Wire();
    void Resize();
    void Play();
    void SaveConfirmed();
    void RefreshTexts();
    std::optional<Vector3> GroundPoint(Vector2 screen) const;
    Vector2Int CellAt(Vector3 point) const;
    bool Typing() const;

    EditorView view_;
    EditorVerdict verdict_;
    Vector2Int laidOut_{0};
    Vector2Int dragFrom_{0};
    bool dragging_ = false;
};
