#pragma once
// The event interfaces a Behaviour implements to receive UI events from the EventSystem:
//
//   class UITouchHandler : public Behaviour, public IPointerDownHandler, public IDragHandler { ... };
//
// An event goes to the object the pointer hit or the nearest ancestor that has an active and enabled handler
// of its kind; every such handler on that object is called.

#include "engine/core/Math.h"

class GameObject;

struct PointerEventData {
    int pointerId = 0;
    // Screen pixels, origin bottom-left.
    Vector2 position{0.0f};
    // Movement since the previous event of this pointer.
    Vector2 delta{0.0f};
    Vector2 pressPosition{0.0f};
    // The object the press went to, and the one that receives the drag.
    GameObject* pointerPress = nullptr;
    GameObject* pointerDrag = nullptr;
    bool dragging = false;
    // The wheel's turn of a scroll event, in notches (y > 0: up).
    Vector2 scrollDelta{0.0f};
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& event) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& event) = 0;
};

// Released over the object that took the press.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& event) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& event) = 0;
};

// Every move of a pressed pointer once it has moved past the drag threshold, wherever it is.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& event) = 0;
};

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& event) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& event) = 0;
};

// The selected object on Enter, or any object given to EventSystem::Submit (world-space buttons).
class ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit() = 0;
};

class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};

class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};
