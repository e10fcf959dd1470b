#pragma once
// Routes the frame's pointer events to the UI. At the frame's input stage (give Dispatch to
// Application::SetInputDispatcher) it brings canvas layouts up to date and then, for each pointer event in
// arrival order:
//   down  the top-most raycast target under the pointer (screen-space canvases, highest sorting order first,
//         within a canvas the graphic drawn last) gets OnPointerDown; the object that took it (or, with no
//         down handler, the one with a click handler) holds the press, and the nearest drag handler is noted;
//   move  once the pointer has moved pixelDragThreshold from the press, the noted drag handler gets
//         OnBeginDrag and then OnDrag for every move, wherever the pointer goes: a drag keeps its target;
//   up    the press holder gets OnPointerUp, and OnPointerClick if the pointer is released over the same
//         object (a drag that began on another object cancels the click); a drag gets OnEndDrag.
// Events bubble from the hit object up to the nearest object with an active and enabled handler, so a label
// inside a button still presses the button, and a full-screen board target under the buttons gets every press
// no button takes. Enter submits to the selected object; Submit sends the same event to any object, which is
// how world-space buttons are clicked (see WorldSpaceButtons).

#include <vector>

#include "engine/canvas/EventHandlers.h"
#include "engine/core/GameObject.h"

class Graphic;

class EventSystem {
public:
    static constexpr float kDefaultDragThreshold = 10.0f;

    static void Dispatch();

    // Raycast targets under a screen point, top-most first, and the top-most one's object (or null).
    static std::vector<Graphic*> RaycastAll(Vector2 screenPoint);
    static GameObject* RaycastTopmost(Vector2 screenPoint);

    // A submit event for the object or its nearest ancestor with a handler; false when none took it.
    static bool Submit(GameObject* target);

    // The object keyboard input goes to (an input field after a press on it); pressing elsewhere moves the
    // selection to what was pressed, or clears it.
    static GameObject* currentSelectedGameObject();
    static void SetSelectedGameObject(GameObject* object);

    static float pixelDragThreshold();
    static void pixelDragThreshold(float pixels);

    // Forgets pressed pointers and the selection, without telling anyone.
    static void Reset();

    // The object at or above start with an active and enabled handler of kind H, or null.
    template <typename H>
    static GameObject* GetEventHandler(GameObject* start) {
        for (GameObject* o = start; o;
             o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
            if (HasHandler<H>(*o)) return o;
        return nullptr;
    }

    // Calls every active and enabled handler of kind H on the object GetEventHandler<H>(start) finds; returns
    // that object, or null when there was none.
    template <typename H, typename Call>
    static GameObject* Execute(GameObject* start, Call call) {
        GameObject* target = GetEventHandler<H>(start);
        if (!target) return nullptr;
        WeakRef<GameObject> alive(target);
        std::vector<WeakRef<Component>> handlers;
        for (const auto& c : target->components())
            if (IsLiveHandler<H>(*c)) handlers.emplace_back(c.get());
        // A handler may disable or destroy the others; each is checked again before its call.
        for (const WeakRef<Component>& ref : handlers)
            if (Component* c = ref.get(); c && alive && IsLiveHandler<H>(*c)) call(*dynamic_cast<H*>(c));
        return target;
    }

private:
    template <typename H>
    static bool IsLiveHandler(const Component& c) {
        return dynamic_cast<const H*>(&c) && c.isActiveAndEnabled() && !c.destroyPending();
    }
    template <typename H>
    static bool HasHandler(const GameObject& object) {
        for (const auto& c : object.components())
            if (IsLiveHandler<H>(*c)) return true;
        return false;
    }
};
