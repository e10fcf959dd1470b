#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace {

constexpr float kPi = 3.14159265358979f;

// The game's menu pose over a 10 x 15 lot: pitch 55, framed so the horizontal field of view (taken from a
// vertical 45 degrees on a 750 x 1670 screen) spans the lot's width + 5 at the lot's centre.
struct MenuCamera {
    static constexpr float kVerticalFov = 45.0f;
    Vector3 center{5.0f, 0.0f, 7.5f};
    float width = 15.0f;
    Camera* camera = nullptr;

    MenuCamera() {
        const float hfov = 2.0f * std::atan(std::tan(kVerticalFov * kPi / 360.0f) * 750.0f / 1670.0f);
        const Vector3 forward(0.0f, -std::sin(55.0f * kPi / 180.0f), std::cos(55.0f * kPi / 180.0f));
        const float h = std::abs(forward.y * width / (2.0f * std::tan(hfov / 2.0f)));
        const Vector3 position(center.x + forward.x * h / forward.y, center.y + h,
                               center.z + forward.z * h / forward.y);
        GameObject* object = GameObject::Create("Main Camera");
        object->tag("MainCamera");
        object->transform().position(position);
        object->transform().eulerAngles({55, 0, 0});
        camera = object->AddComponent<Camera>();
        camera->fieldOfView(kVerticalFov);
    }
};

float DistanceToRay(const Ray& ray, Vector3 p) {
    const Vector3 d = p - ray.origin;
    return glm::length(d - ray.direction * glm::dot(d, ray.direction));
}

TEST(Camera, MenuFramingPutsTheLotCentreMidScreenAndItsWidthAcrossIt) {
    HeadlessRunner runner(1, 750, 1670);
    MenuCamera menu;
    const Vector3 c = menu.camera->WorldToScreenPoint(menu.center);
    EXPECT_NEAR(c.x, 375.0f, 0.01f);
    EXPECT_NEAR(c.y, 835.0f, 0.01f);
    EXPECT_NEAR(c.z, glm::distance(menu.camera->transform().position(), menu.center), 1e-3f);
    // The framing width reaches exactly from the left edge of the screen to the right one.
    const Vector3 left = menu.camera->WorldToScreenPoint(menu.center - Vector3(menu.width / 2, 0, 0));
    const Vector3 right = menu.camera->WorldToScreenPoint(menu.center + Vector3(menu.width / 2, 0, 0));
    EXPECT_NEAR(left.x, 0.0f, 0.05f);
    EXPECT_NEAR(right.x, 750.0f, 0.05f);
    // +x is to the right and +z (away from the camera) is up the screen: nothing is mirrored.
    EXPECT_GT(menu.camera->WorldToScreenPoint(menu.center + Vector3(0, 0, 3)).y, c.y);
}

TEST(Camera, ScreenPointToRayAndWorldToScreenPointRoundTrip) {
    HeadlessRunner runner(1, 750, 1670);
    MenuCamera menu;
    const Vector3 points[] = {{0, 0, 0}, {10, 0, 0}, {0, 0, 15}, {10, 0, 15}, {5, 0, 7.5f}, {3, 2.5f, 11}};
    for (const Vector3& p : points) {
        const Vector3 screen = menu.camera->WorldToScreenPoint(p);
        const Ray ray = menu.camera->ScreenPointToRay(Vector2(screen));
        EXPECT_LT(DistanceToRay(ray, p), 1e-3f) << p.x << ", " << p.y << ", " << p.z;
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        const Vector3 back = menu.camera->ScreenToWorldPoint(screen);
        EXPECT_LT(glm::distance(back, p), 2e-3f);
    }
    // A press in the middle of the screen lands on the lot's centre.
    const Ray middle = menu.camera->ScreenPointToRay({375, 835});
    const float t = -middle.origin.y / middle.direction.y;
    EXPECT_LT(glm::distance(middle.GetPoint(t), menu.center), 1e-3f);
}

TEST(Camera, IsVisibleTellsBoxesInFrontFromThoseBehindOrAside) {
    HeadlessRunner runner(1, 750, 1670);
    MenuCamera menu;
    EXPECT_TRUE(menu.camera->IsVisible(Bounds(menu.center, Vector3(1))));
    const Vector3 behind = menu.camera->transform().position() - menu.camera->transform().forward() * 5.0f;
    EXPECT_FALSE(menu.camera->IsVisible(Bounds(behind, Vector3(1))));
    EXPECT_FALSE(menu.camera->IsVisible(Bounds(menu.center + Vector3(60, 0, 0), Vector3(1))));
    // A large box reaching into the view counts even though its centre is outside.
    EXPECT_TRUE(menu.camera->IsVisible(Bounds(menu.center + Vector3(60, 0, 0), Vector3(110, 1, 1))));
}

TEST(Camera, MainPrefersTheTaggedCameraAndForgetsDisabledOnes) {
    HeadlessRunner runner;
    Camera* other = GameObject::Create("Other")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), other);
    GameObject* tagged = GameObject::Create("Main");
    tagged->tag("MainCamera");
    Camera* main = tagged->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), main);
    main->enabled(false);
    EXPECT_EQ(Camera::main(), other);
    other->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

// The rendering order is kept between frames: it must follow every camera that comes, goes or changes depth.
TEST(Camera, AllCamerasFollowsDepthChangesAndCamerasThatComeAndGo) {
    HeadlessRunner runner;
    Camera* a = GameObject::Create("A")->AddComponent<Camera>();
    Camera* b = GameObject::Create("B")->AddComponent<Camera>();
    using List = std::vector<Camera*>;
    EXPECT_EQ(Camera::allCameras(), (List{a, b}));  // equal depths keep the order they were enabled in
    a->depth(1.0f);
    EXPECT_EQ(Camera::allCameras(), (List{b, a}));
    Camera* c = GameObject::Create("C")->AddComponent<Camera>();
    c->depth(-1.0f);
    EXPECT_EQ(Camera::allCameras(), (List{c, b, a}));
    b->enabled(false);
    EXPECT_EQ(Camera::allCameras(), (List{c, a}));
    DestroyImmediate(&c->gameObject());
    EXPECT_EQ(Camera::allCameras(), (List{a}));
}

}  // namespace
