/*
 * Casts rays straight down at world-space canvases and checks which hits count as button clicks.
 * WorldButton builds a flat canvas with a button and a matching collider, and each click raises
 * the caller's counter. The tests then vary layer, tag, ray position and interactable state one at
 * a time.
 */
#include <gtest/gtest.h>

#include "CanvasFixture.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/WorldSpaceButtons.h"
#include "engine/physics/BoxCollider.h"

namespace {

// A world-space canvas lying on the ground with one button, and a box collider over the button.
Button* WorldButton(const char* name, Vector3 position, int layer, const char* tag, int* clicks) {
    Canvas* canvas = GameObject::Create(std::string(name) + "Canvas")->AddComponent<Canvas>();
    canvas->SetWorldSize({6, 6});
    // Tips the canvas flat so that the vertical ray meets its face.
    canvas->transform().eulerAngles({90, 0, 0});
    RectTransform* rect = CanvasFixture::Box(&canvas->transform(), name, {0, 0}, {200, 100});
    rect->transform().localPosition({0, 0, 0});
    canvas->transform().position(position);
    GameObject& object = rect->gameObject();
    object.AddComponent<Image>();
    auto* button = object.AddComponent<Button>();
    // Holds the caller's pointer, so the counter must outlive the button's last click.
    button->onClick().Add([clicks] { ++*clicks; });
    object.layer(layer);
    object.tag(tag);
    // Same 200 by 100 as the rect, so the ray hits the collider where the button is.
    object.AddComponent<BoxCollider>(BoxCollider::Desc{{0, 0, 0}, {200, 100, 10}});
    return button;
}

const Ray kDown({0, 10, 0}, {0, -1, 0});

}  // namespace

TEST(WorldSpaceButtons, RayOnLayerTenSubmitsTheTaggedButtonItHits) {
    CanvasFixture f;
    int clicks = 0;
    Button* button = WorldButton("x3", {0, 0, 0}, WorldSpaceButtons::kLayer, WorldSpaceButtons::kTag, &clicks);
    EXPECT_EQ(WorldSpaceButtons::Click(kDown), &button->gameObject());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(WorldSpaceButtons::Click(Ray({5, 10, 5}, {0, -1, 0})), nullptr);  // beside the button
    button->interactable(false);
    WorldSpaceButtons::Click(kDown);
    EXPECT_EQ(clicks, 1);
}

TEST(WorldSpaceButtons, UntaggedHitsAndOtherLayersAreNotButtons) {
    CanvasFixture f;
    int clicks = 0;
    // Each button misses one condition: this one has the layer without the tag, the next has the
    // tag without the layer.
    WorldButton("untagged", {0, 0, 0}, WorldSpaceButtons::kLayer, "Untagged", &clicks);
    WorldButton("elsewhere", {0, 2, 0}, 0, WorldSpaceButtons::kTag, &clicks);  // above, on the default layer
    EXPECT_EQ(WorldSpaceButtons::Click(kDown), nullptr);
    EXPECT_EQ(clicks, 0);
}
