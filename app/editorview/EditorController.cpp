/*
 * Connects the editor's panel, keys and pointer to the session's document and keeps the view in
 * step with it. Input changes the document or session, then Refresh lays out the lot if its size
 * changed, rebuilds the piece objects, judges the level and rewrites the texts; changes that touch
 * only texts call RefreshTexts. The verdict from the last Refresh decides whether Play may start,
 * so every edit must be followed by one. Saving runs through Save and, when the file exists, waits
 * for the confirm dialog before SaveConfirmed writes.
 */
#include "editorview/EditorController.h"

#include <cmath>
#include <filesystem>
#include <string>

#include "editor/LevelEditor.h"
#include "editor/PieceObjects.h"
#include "editorview/EditorSession.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/Text.h"
#include "engine/core/Input.h"
#include "engine/physics/Ray.h"
#include "engine/render/Camera.h"

namespace {

// Indexed by session->tool: 0 to 2 are cars and the rest are obstacles, the same split
// OnPointerDown makes, so the order must not change.
const char* const kToolNames[EditorView::kPaletteSize] = {"3×5 小车", "3×6 轿车", "3×9 巴士", "路桩",  "水泥墩",
                                                          "消防栓",   "邮筒",     "路锥",     "垃圾桶"};

// Returns 0 for empty text, any character but a digit, or a value above kMaxSide. Leaving the loop
// at the limit also keeps long input from overflowing.
int ParseSide(const std::string& text) {
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
        if (value > EditorDocument::kMaxSide) return 0;
    }
    return value;
}

}  // namespace

void EditorController::Start() {
    Wire();
    panel.width->text(std::to_string(session->document.size().x));
    panel.height->text(std::to_string(session->document.size().y));
    panel.levelId->text(session->levelID);
    Refresh();
}

void EditorController::Wire() {
    // A button whose edit is followed by showing the document again.
    auto edits = [this](Button* button, void (EditorDocument::*edit)()) {
        // The member pointer is copied into the handler, which outlives this function; the session
        // is read at the time of the click.
        button->onClick().Add([this, edit] {
            (session->document.*edit)();
            Refresh();
        });
    };
    edits(panel.rotate, &EditorDocument::RotateSelection);
    edits(panel.remove, &EditorDocument::DeleteSelection);
    panel.undo->onClick().Add([this] {
        session->document.Undo();
        Refresh();
    });
    panel.redo->onClick().Add([this] {
        session->document.Redo();
        Refresh();
    });
    panel.resize->onClick().Add([this] { Resize(); });
    panel.save->onClick().Add([this] { Save(); });
    panel.multiSelect->onClick().Add([this] {
        // The mode affects later presses only, so the texts are enough. The exit order below is
        // drawn by ShowOrder, which needs a full Refresh.
        session->multiSelect = !session->multiSelect;
        RefreshTexts();
    });
    panel.order->onClick().Add([this] {
        session->showOrder = !session->showOrder;
        Refresh();
    });
    panel.generate->onClick().Add([this] {
        session->Generate();
        Refresh();
    });
    panel.play->onClick().Add([this] { Play(); });
    panel.confirmYes->onClick().Add([this] { SaveConfirmed(); });
    panel.confirmNo->onClick().Add([this] {
        panel.confirm->SetActive(false);
        session->Say("未保存");
        RefreshTexts();
    });
    // Follows every keystroke in the session, but editor->levelID takes the value only in Save.
    panel.levelId->onValueChanged().Add([this](const std::string& text) { session->levelID = text; });
}

// Letters typed into a field would otherwise also act as shortcuts, and Backspace would delete the
// selected pieces.
bool EditorController::Typing() const {
    return panel.width->isFocused() || panel.height->isFocused() || panel.levelId->isFocused();
}

void EditorController::Update() {
    if (Typing() || panel.confirm->activeSelf()) return;
    EditorDocument& document = session->document;
    bool changed = true;
    // One chain, so at most one shortcut acts per frame, with the earlier key winning.
    if (Input::GetKeyDown(Key::R))
        document.RotateSelection();
    else if (Input::GetKeyDown(Key::Backspace))
        document.DeleteSelection();
    else if (Input::GetKeyDown(Key::Z))
        document.Undo();
    else if (Input::GetKeyDown(Key::Y))
        document.Redo();
    else if (Input::GetKeyDown(Key::A))
        document.SelectAll();
    else if (Input::GetKeyDown(Key::Escape)) {
        session->tool = -1;
        document.ClearSelection();
    } else
        changed = false;
    if (changed) Refresh();
}

void EditorController::Refresh() {
    EditorDocument& document = session->document;
    // Compared with the size last laid out, so the view and the size fields also follow size
    // changes that did not come from the resize button.
    if (document.size() != laidOut_) {
        laidOut_ = document.size();
        view_.Layout(laidOut_);
        editor->size = Vector2(laidOut_);
        panel.width->text(std::to_string(laidOut_.x));
        panel.height->text(std::to_string(laidOut_.y));
    }
    editor->baseLevel = session->baseLevel;
    PieceObjects::Rebuild(document, *editor,
                          [this](GameObject& object, const EditorPiece& piece, bool problem, bool selected) {
                              view_.Dress(object, piece, problem, selected);
                          });
    // Judged after the rebuild, so that the verdict belongs to the pieces just handed to the
    // editor.
    verdict_ = EditorVerdict::Judge(editor->BuildLevel());
    // An empty order is passed when the display is off or the level has no solution, so an order
    // from before the edit does not stay on view.
    view_.ShowOrder(document, session->showOrder && verdict_.solvable ? verdict_.exitOrder : std::vector<int>{});
    view_.HighlightTool(session->tool);
    RefreshTexts();
}

void EditorController::RefreshTexts() {
    const EditorDocument& document = session->document;
    const std::string file =
        session->opened.empty() ? "新关卡" : std::filesystem::path(session->opened).filename().string();
    panel.title->text("关卡编辑器  " + std::to_string(document.size().x) + "×" +
                      std::to_string(document.size().y) + "  " + file);
    // Misplaced pieces take precedence over the verdict, and green needs both no problems and a
    // solvable level.
    const int problems = static_cast<int>(document.Problems().size());
    panel.verdict->text(problems > 0 ? "有 " + std::to_string(problems) + " 个摆放越界或重叠（红色），不能保存"
                                     : verdict_.Summary());
    panel.verdict->color(verdict_.solvable && problems == 0 ? Color(0.55f, 0.95f, 0.6f, 1)
                                                            : Color(1, 0.55f, 0.5f, 1));
    panel.message->text(session->message);
    panel.message->color(session->messageIsError ? Color(1, 0.5f, 0.45f, 1) : Color(1, 0.8f, 0.4f, 1));
    // The tool is -1 when nothing is being placed, so it must be checked before it indexes the
    // names.
    const std::string tool = session->tool >= 0 ? std::string("放置：") + kToolNames[session->tool] : "选择";
    panel.hint->text(tool + "  已选 " + std::to_string(document.selection().size()) + "  R 旋转  Z 撤销  Y 重做");
    panel.multiSelectCaption->text(session->multiSelect ? "多选：开" : "多选");
    panel.orderCaption->text(session->showOrder ? "隐藏顺序" : "出车顺序");
}

void EditorController::Resize() {
    const int w = ParseSide(panel.width->text()), h = ParseSide(panel.height->text());
    if (w < EditorDocument::kMinSide || h < EditorDocument::kMinSide) {
        session->Say("尺寸须是 " + std::to_string(EditorDocument::kMinSide) + " 到 " +
                         std::to_string(EditorDocument::kMaxSide) + " 的整数",
                     true);
        RefreshTexts();
        return;
    }
    session->Resize({w, h});
    // The size is read back from the document after the resize, and the editor must have it before
    // its size-change event runs.
    editor->size = Vector2(session->document.size());
    editor->ChangeLevelSizeButtonEvent();
    Refresh();
}

void EditorController::Save() {
    if (!session->document.IsValid()) {
        session->Say("有红色摆放，不能保存", true);
        RefreshTexts();
        return;
    }
    editor->levelID = session->levelID;
    std::string error;
    // Here the call only checks the level number; any failure gets the same message about its
    // format.
    if (!session->store->FileFor(editor->filePath, editor->levelID, error)) {
        session->Say("关卡号须是 1 到 9 位数字", true);
        RefreshTexts();
        return;
    }
    // The write is put off until the dialog is answered: yes calls SaveConfirmed, no only closes
    // it.
    if (session->store->Exists(editor->filePath, editor->levelID)) {
        panel.confirmText->text("关卡 " + editor->levelID + " 已存在，覆盖它吗？");
        panel.confirm->SetActive(true);
        return;
    }
    SaveConfirmed();
}

void EditorController::SaveConfirmed() {
    // An active dialog means that the overwrite was just agreed to, and only then is the store
    // told to replace the file. A new level arrives straight from Save and skips this.
    if (panel.confirm->activeSelf()) {
        panel.confirm->SetActive(false);
        session->store->ConfirmReplace(editor->filePath, editor->levelID);
    }
    std::string error;
    const auto file = session->store->FileFor(editor->filePath, editor->levelID, error);
    if (editor->SaveLevel()) {
        // The lot is that file from now on: the title names it.
        session->opened = file->string();
        session->Say("保存成功：" + file->string());
    } else
        session->Say("保存失败，详见日志", true);
    RefreshTexts();
}

void EditorController::Play() {
    // The level must be valid and judged, but not solvable: one without a solution can still be
    // tried.
    if (!session->document.IsValid() || !verdict_.judged) {
        session->Say("关卡还不能试玩：" + (verdict_.judged ? std::string("有红色摆放") : verdict_.reason), true);
        RefreshTexts();
        return;
    }
    if (play) play();
}

std::optional<Vector3> EditorController::GroundPoint(Vector2 screen) const {
    Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    const Ray ray = camera->ScreenPointToRay(screen);
    // Rays that are level or rise never meet the ground in front of the camera, and the limit also
    // avoids dividing by almost zero.
    if (ray.direction.y > -1e-4f) return std::nullopt;
    return ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
}

// Rows count from the far edge, against z: in a lot 20 deep, the point (4.7, 17.2) is cell (4, 2).
// Floor matters left of the lot, where -0.3 must give -1; a plain cast would give 0.
Vector2Int EditorController::CellAt(Vector3 point) const {
    return {static_cast<int>(std::floor(point.x)),
            static_cast<int>(std::floor(static_cast<float>(session->document.size().y) - point.z))};
}

void EditorController::OnPointerDown(const PointerEventData& event) {
    dragging_ = false;
    const std::optional<Vector3> point = GroundPoint(event.position);
    if (!point) return;
    EditorDocument& document = session->document;
    // The palette is tested before the cells. Pressing the entry already in hand puts it down
    // again.
    if (const int entry = view_.PaletteAt(*point); entry >= 0) {
        session->tool = session->tool == entry ? -1 : entry;
        Refresh();
        return;
    }
    const Vector2Int cell = CellAt(*point);
    const int piece = document.PieceAt(cell);
    if (piece < 0) {
        if (session->tool >= 0) {
            // Obstacles are numbered from 0 on their own, so tool 4 places obstacle 1.
            const bool car = session->tool < 3;
            document.Place(car, car ? session->tool : session->tool - 3, cell);
        } else if (!session->multiSelect) {
            document.ClearSelection();
        }
        Refresh();
        return;
    }
    // A press on a selected piece keeps the group together for the drag.
    if (session->multiSelect || !document.IsSelected(piece)) document.Select(piece, session->multiSelect);
    dragFrom_ = cell;
    // Asked again after Select, so a piece that ended up unselected starts no drag.
    dragging_ = document.IsSelected(piece);
    if (dragging_) document.BeginDrag();
    Refresh();
}

void EditorController::OnDrag(const PointerEventData& event) {
    if (!dragging_) return;
    const std::optional<Vector3> point = GroundPoint(event.position);
    if (!point) return;
    // The offset is measured from the pressed cell, not from the last event: pressed at (4, 2) and
    // now over (6, 1), it is (2, -1).
    session->document.DragTo(CellAt(*point) - dragFrom_);
    Refresh();
}

void EditorController::OnPointerUp(const PointerEventData&) { dragging_ = false; }
