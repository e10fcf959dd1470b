#pragma once
// A headless frame loop with one screen-space canvas at the reference size (1 canvas unit = 1 pixel, the
// canvas centred on the screen) and the event system reading the frame's input.

#include "engine/app/HeadlessRunner.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"

struct CanvasFixture {
    explicit CanvasFixture(int width = 750, int height = 1670) : runner(1, width, height) {
        EventSystem::Reset();
        runner.app().SetInputDispatcher(&EventSystem::Dispatch);
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    }

    Transform* root() { return &canvas->transform(); }

    // A rectangle pinned at the parent's centre; position is its centre relative to the parent's centre.
    static RectTransform* Box(Transform* parent, const char* name, Vector2 position, Vector2 size) {
        RectTransform* rect = RectTransform::Create(name, parent);
        rect->anchoredPosition(position);
        rect->sizeDelta(size);
        return rect;
    }

    // A raycast target filling a box.
    static Image* Target(Transform* parent, const char* name, Vector2 position, Vector2 size) {
        return Box(parent, name, position, size)->gameObject().AddComponent<Image>();
    }

    // Screen point of a position relative to the canvas centre (canvas scale 1).
    static Vector2 Screen(Vector2 fromCentre) { return Vector2(375.0f, 835.0f) + fromCentre; }

    HeadlessRunner runner;
    Canvas* canvas = nullptr;
};
