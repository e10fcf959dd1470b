/*
 * Turns the frame's pointer events, wheel movement and Enter key into handler calls on UI objects.
 * Dispatch feeds each event to Handle, which opens a record for the pointer in Press, advances it
 * in Move and closes it in Release. The records, the selection and the drag threshold are
 * file-level state that the static methods share. Records refer to objects weakly, because
 * handlers may destroy objects between a press and its release.
 */
#include "engine/canvas/EventSystem.h"

#include <algorithm>
#include <map>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Graphic.h"
#include "engine/core/Input.h"

namespace {

// Exists from a pointer's press to its release; a pointer that merely hovers has no record.
struct PointerState {
    WeakRef<GameObject> press;
    WeakRef<GameObject> drag;
    Vector2 pressPosition{0.0f};
    Vector2 lastPosition{0.0f};
    bool dragging = false;
    // Cleared when a drag passes to an object other than the press holder. A drag on the press
    // holder itself leaves it set, so releasing over that object still clicks.
    bool eligibleForClick = true;
};

std::map<int, PointerState> pointers;
WeakRef<GameObject> selected;
float dragThreshold = EventSystem::kDefaultDragThreshold;

PointerEventData MakeData(int id, const PointerState& s, Vector2 position, Vector2 delta) {
    PointerEventData data;
    data.pointerId = id;
    data.position = position;
    data.delta = delta;
    data.pressPosition = s.pressPosition;
    data.pointerPress = s.press.get();
    data.pointerDrag = s.drag.get();
    data.dragging = s.dragging;
    return data;
}

// The threshold is measured from the press, not from the last event, so slow movement adds up.
// With a threshold of 10, a press at (100, 100) and a move to (106, 108) give a distance of
// exactly 10, which starts the drag.
void Move(int id, PointerState& s, Vector2 position) {
    const Vector2 delta = position - s.lastPosition;
    s.lastPosition = position;
    if (!s.drag) return;
    if (!s.dragging && glm::length(position - s.pressPosition) >= dragThreshold) {
        s.dragging = true;
        EventSystem::Execute<IBeginDragHandler>(
            s.drag.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(MakeData(id, s, position, delta)); });
        // A drag taken by another object than the press (a list scrolled from one of its buttons) ends the
        // press.
        if (s.press.get() != s.drag.get()) {
            EventSystem::Execute<IPointerUpHandler>(
                s.press.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(MakeData(id, s, position, delta)); });
            // With the press empty, Release finds no target for OnPointerUp, so the old holder
            // does not get it twice.
            s.press.reset();
            s.eligibleForClick = false;
        }
    }
    // The move that starts a drag also gets here, so OnBeginDrag is followed at once by an OnDrag
    // with the same delta.
    if (s.dragging)
        EventSystem::Execute<IDragHandler>(s.drag.get(),
                                           [&](IDragHandler& h) { h.OnDrag(MakeData(id, s, position, delta)); });
}

void Release(int id, PointerState& s, Vector2 position, bool allowClick) {
    const PointerEventData data = MakeData(id, s, position, Vector2(0.0f));
    EventSystem::Execute<IPointerUpHandler>(s.press.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // The press is tested again because the up handler just called may have destroyed it.
    if (allowClick && s.eligibleForClick && s.press) {
        // The hit is resolved to its click handler before the comparison, so releasing over a
        // button's label counts as the button. If the press holder has only a down handler, the
        // two differ and no click is sent.
        GameObject* over =
            EventSystem::GetEventHandler<IPointerClickHandler>(EventSystem::RaycastTopmost(position));
        if (over && over == s.press.get())
            EventSystem::Execute<IPointerClickHandler>(over,
                                                       [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (s.dragging)
        EventSystem::Execute<IEndDragHandler>(s.drag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
}

void Press(int id, Vector2 position) {
    if (auto it = pointers.find(id); it != pointers.end()) {
        // A press without a release before it (a lost window focus): close the old one without a click.
        PointerState old = it->second;
        pointers.erase(it);
        Release(id, old, old.lastPosition, false);
    }
    GameObject* hit = EventSystem::RaycastTopmost(position);
    // Selection changes before OnPointerDown, so a down handler that selects something else has
    // the last word. A press on empty space passes null and clears the selection.
    EventSystem::SetSelectedGameObject(EventSystem::GetEventHandler<ISelectHandler>(hit));
    PointerState s;
    s.pressPosition = s.lastPosition = position;
    // Built before the press and drag targets are known, so down handlers see both as null.
    const PointerEventData data = MakeData(id, s, position, Vector2(0.0f));
    GameObject* press =
        EventSystem::Execute<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    s.press = press ? press : EventSystem::GetEventHandler<IPointerClickHandler>(hit);
    s.drag = EventSystem::GetEventHandler<IDragHandler>(hit);
    pointers[id] = s;
}

void Handle(const PointerEvent& e) {
    if (e.phase == PointerPhase::Down) return Press(e.pointerId, e.position);
    auto it = pointers.find(e.pointerId);
    if (it == pointers.end()) return;  // hovering, or the press happened before a reset
    // A release at a new position counts as a move first. One that jumps past the threshold
    // therefore still begins a drag, and Release then ends it.
    if (it->second.lastPosition != e.position) Move(e.pointerId, it->second, e.position);
    if (e.phase == PointerPhase::Up) {
        // Out of the map first: a handler may press again or reset the event system.
        PointerState s = it->second;
        pointers.erase(it);
        Release(e.pointerId, s, e.position, true);
    }
}

}  // namespace

void EventSystem::Dispatch() {
    Canvas::UpdateAllLayouts();
    for (const PointerEvent& e : Input::pointerEvents()) Handle(e);
    if (const Vector2 notches = Input::mouseScrollDelta(); notches != Vector2(0.0f)) {
        PointerEventData data;
        data.position = Input::scrollPosition();
        data.scrollDelta = notches;
        Execute<IScrollHandler>(RaycastTopmost(data.position), [&](IScrollHandler& h) { h.OnScroll(data); });
    }
    // Checked after the pointer events, so Enter goes to whatever a press in the same frame
    // selected.
    if (Input::GetKeyDown(Key::Enter) && selected) Submit(selected.get());
}

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 screenPoint) {
    static std::vector<Canvas*> canvases;
    Canvas::RootCanvases(canvases);
    std::vector<Graphic*> hits;
    // Walked from the back so that the canvas listed last puts its hits first; RaycastTopmost
    // relies on this by taking the front one.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) (*it)->Raycast(screenPoint, hits);
    return hits;
}

GameObject* EventSystem::RaycastTopmost(Vector2 screenPoint) {
    const std::vector<Graphic*> hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : &hits.front()->gameObject();
}

bool EventSystem::Submit(GameObject* target) {
    return Execute<ISubmitHandler>(target, [](ISubmitHandler& h) { h.OnSubmit(); }) != nullptr;
}

GameObject* EventSystem::currentSelectedGameObject() { return selected.get(); }

// The new selection is stored before either handler runs, so OnDeselect already sees it as
// current. Selecting the same object again sends nothing.
void EventSystem::SetSelectedGameObject(GameObject* object) {
    if (selected.get() == object) return;
    GameObject* previous = selected.get();
    selected = WeakRef<GameObject>(object);
    Execute<IDeselectHandler>(previous, [](IDeselectHandler& h) { h.OnDeselect(); });
    Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

float EventSystem::pixelDragThreshold() { return dragThreshold; }
void EventSystem::pixelDragThreshold(float pixels) { dragThreshold = std::max(0.0f, pixels); }

// Later moves and releases of a pointer that is still held find no record, and Handle ignores them
// until its next press.
void EventSystem::Reset() {
    pointers.clear();
    selected.reset();
    dragThreshold = kDefaultDragThreshold;
}
