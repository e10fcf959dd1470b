/*
 * Assembles the environment as a template: a setup callback receives the root object, hangs the
 * named children under it with a few small helpers, and adds the two panels and the controller to
 * the root at the end. The helpers range from a plain positioned object to a button that a ray can
 * hit. A test calls the last function, which instantiates the template and hands back the
 * controller, and the win panel is then reached through that controller.
 */
#pragma once
// A hand-built environment template with every part the environment controller and its panels look up by
// name: scenery blocks, kerbs, roads with end points, the three parking strips with renderers, the coin
// gather trigger, and the start and win panels' world-space canvases with their widgets.

#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/WorldSpaceButtons.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "flow/EnvironmentController.h"
#include "flow/EnvironmentStartPanel.h"
#include "flow/EnvironmentWinPanel.h"

namespace flowtest {

// Where the template's kerbs stand before any layout: the coordinate the layout keeps is checked against it.
inline constexpr float kBorderKeptCoordinate = -0.75f;

inline GameObject* Part(const std::string& name, Transform& parent, Vector3 localPosition = Vector3(0.0f)) {
    GameObject* object = GameObject::Create(name, &parent);
    object->transform().localPosition(localPosition);
    return object;
}

inline GameObject* Widget(const std::string& name, Transform& parent) {
    return &RectTransform::Create(name, &parent)->gameObject();
}

inline GameObject* WorldButton(const std::string& name, Transform& parent) {
    GameObject* button = Widget(name, parent);
    button->AddComponent<Image>();
    button->AddComponent<Button>();
    button->AddComponent<BoxCollider>();
    // Tag and layer come from the constants of WorldSpaceButtons, so a button built here stays in
    // step with that class if they change. The win panel test clicks such a button by casting a
    // ray at its box collider.
    button->tag(WorldSpaceButtons::kTag);
    button->layer(WorldSpaceButtons::kLayer);
    return button;
}

inline GameObject* WorldCanvas(const std::string& name, Transform& parent) {
    GameObject* canvas = Widget(name, parent);
    canvas->AddComponent<Canvas>()->SetWorldSize({10.0f, 10.0f});
    canvas->AddComponent<CanvasGroup>();
    // A quarter turn about x lays the canvas flat, parallel to the ground, so a ray pointing
    // straight down meets its widgets face on.
    canvas->transform().localEulerAngles({90.0f, 0.0f, 0.0f});
    return canvas;
}

inline Template EnvironmentTemplate() {
    return Template{"Environment", [](GameObject& root) {
                        Transform& t = root.transform();
                        for (const char* name : {"topEnvironment", "rightEnvironment", "bottomEnvironment",
                                                 "leftEnvironment", "topFreeParking", "bottomFreeParking"})
                            Part(name, t);
                        // The marker value sits in x for the left, right and bottom kerbs and in z
                        // for the top one; their other coordinates start at zero.
                        for (const char* name : {"leftBorder", "rightBorder", "bottomBorder"})
                            Part(name, t, {kBorderKeptCoordinate, 0.0f, 0.0f});
                        Part("topBorder", t, {0.0f, 0.0f, kBorderKeptCoordinate});
                        const char* roads[][2] = {{"topRoad", "topRoadEndPoint"},
                                                  {"rightRoad", "rightRoadEndPoint"},
                                                  {"bottomRoad", "bottomRoadEndPoint"}};
                        // The end points get x = 80, 81 and 82 in turn, so a road matched with
                        // another road's end point shows up as a wrong number. Each end point is a
                        // child of its road, and the road itself stands at the root's origin.
                        float along = 80.0f;
                        for (auto& road : roads) {
                            Part(road[1], Part(road[0], t)->transform(), {along, 0.0f, 2.25f});
                            along += 1.0f;
                        }
                        // This end point hangs directly under the root because it has no road
                        // object of its own.
                        Part("leftOutRoadEndPoint", t, {-2.25f, 0.0f, -80.0f});
                        for (const char* name : {"bottomParking", "middleParking", "topParking"})
                            Part(name, t)->AddComponent<MeshRenderer>();
                        GameObject* gather = Part("coinsGatherTrigger", t);
                        gather->tag("CoinsGatherPoint");
                        gather->AddComponent<BoxCollider>(BoxCollider::Desc{Vector3(0.0f), Vector3(2.0f), true});

                        GameObject* start = WorldCanvas("startCanvas", t);
                        Widget("titleImage", start->transform())->AddComponent<Image>();
                        Widget("tapToPlayText", start->transform())->AddComponent<Text>();

                        GameObject* win = WorldCanvas("winCanvas", t);
                        Transform& w = win->transform();
                        Widget("perfectText", w)->AddComponent<Text>();
                        Widget("coinImage", w)->AddComponent<Image>();
                        Widget("coinsText", w)->AddComponent<Text>();
                        GameObject* x3 = WorldButton("getX3Button", w);
                        Widget("getX3ButtonText", x3->transform())->AddComponent<Text>();
                        Widget("videoImage", x3->transform())->AddComponent<Image>();
                        Widget("noThanksText", w)->AddComponent<Text>();
                        WorldButton("getNormalButton", w);

                        // The components go on after the children exist, so a lookup by name made
                        // as early as the moment of adding already finds its part. The controller
                        // comes after the two panels for the same reason.
                        root.AddComponent<EnvironmentStartPanel>();
                        root.AddComponent<EnvironmentWinPanel>();
                        root.AddComponent<EnvironmentController>();
                    }};
}

inline EnvironmentController* MakeEnvironment() {
    // The template is built once, on the first call, and reused; each call still instantiates a
    // separate environment, so tests do not share one.
    static const Template environment = EnvironmentTemplate();
    return Instantiate(environment)->GetComponent<EnvironmentController>();
}

}  // namespace flowtest
