#include <gtest/gtest.h>

#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "flow/CarController.h"
#include "flow/MouseController.h"

namespace {

// A camera looking straight down on a box at the origin, and the mover watching the mouse.
struct MoverScene {
    HeadlessRunner runner;
    GameObject* box = nullptr;

    explicit MoverScene(bool withCar) {
        GameObject* camera = GameObject::Create("Main Camera");
        camera->tag("MainCamera");
        camera->transform().position({0, 20, 0});
        camera->transform().eulerAngles({90, 0, 0});
        camera->AddComponent<Camera>();
        GameObject::Create("Mouse")->AddComponent<MouseController>();
        box = GameObject::Create("Box");
        box->AddComponent<BoxCollider>()->size({2, 2, 2});
        if (withCar) box->AddComponent<CarController>()->moveToward = {0, 0, 1};
        runner.AdvanceFrames(1);
    }
    Vector2 Screen(Vector3 world) const {
        const Vector3 p = Camera::main()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
};

TEST(MouseControllerTest, ReleaseWithoutAnyHitMovesNothing) {
    MoverScene scene(true);
    LogCapture log;
    scene.runner.PointerDown({5, 5});  // a corner of the screen, far from the box
    scene.runner.AdvanceFrames(1);
    scene.runner.PointerUp({5, 5});
    scene.runner.AdvanceFrames(30);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "鼠标左键按下"));
    EXPECT_FALSE(log.ContainsFragment("hit"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "鼠标左键弹出"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "脚本不存在"));
    EXPECT_EQ(scene.box->transform().position(), Vector3(0.0f));
}

TEST(MouseControllerTest, PressOnObjectWithoutCarControllerIsNamedThenRefused) {
    MoverScene scene(false);
    LogCapture log;
    scene.runner.PointerDown(scene.Screen({0, 0, 0}));
    scene.runner.AdvanceFrames(1);
    scene.runner.PointerUp(scene.Screen({0, 0, 3}));
    scene.runner.AdvanceFrames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "hitBox"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "脚本不存在"));
}

// Dragging with the axis drives the object backward along it, and against the axis forward: the step is
// mirrored, as the controller tells it.
TEST(MouseControllerTest, ReleaseHandsTheDragToTheCar) {
    struct Case {
        Vector3 releaseAt;
        const char* line;
        float direction;
    };
    for (const Case& c : {Case{{0, 0, 4}, "向前移动", -1.0f}, Case{{0, 0, -4}, "向后移动", 1.0f}}) {
        MoverScene scene(true);
        LogCapture log;
        scene.runner.PointerDown(scene.Screen({0, 0, 0}));
        scene.runner.AdvanceFrames(1);
        scene.runner.PointerUp(scene.Screen(c.releaseAt));
        scene.runner.AdvanceFrames(1);
        auto* car = scene.box->GetComponent<CarController>();
        EXPECT_TRUE(log.Contains(LogLevel::Info, c.line)) << c.line;
        EXPECT_EQ(car->moveDirection, c.direction) << c.line;
        scene.runner.AdvanceSeconds(1.0f);
        EXPECT_GT(scene.box->transform().position().z * c.direction, 0.5f) << c.line;
        car->Stop();
        const Vector3 stopped = scene.box->transform().position();
        scene.runner.AdvanceFrames(10);
        EXPECT_EQ(scene.box->transform().position(), stopped) << c.line;
    }
}

// A step of 1 along an axis of 0.5 stops at the point one axis length ahead; backward it moves the whole step
// away. (The speed makes one 1/60 s frame a step of 1.)
TEST(CarControllerTest, StepOfAShortAxisStopsAtItsPoint) {
    for (const float direction : {1.0f, -1.0f}) {
        HeadlessRunner runner;
        GameObject* object = GameObject::Create("Car");
        auto* car = object->AddComponent<CarController>();
        car->moveToward = {0.5f, 0, 0};
        car->moveSpeed = 1.0f / HeadlessRunner::kFrameSeconds;
        car->moveDirection = direction;
        runner.AdvanceFrames(1);
        EXPECT_NEAR(object->transform().position().x, direction > 0 ? 0.5f : -1.0f, 1e-5f) << direction;
    }
}

TEST(CarControllerTest, IsArriveShowsTheObjectExactlyWhenTrue) {
    HeadlessRunner runner;
    GameObject* object = GameObject::Create("Car");
    auto* car = object->AddComponent<CarController>();
    car->IsArrive(false);
    EXPECT_FALSE(object->activeSelf());
    car->IsArrive(true);
    EXPECT_TRUE(object->activeSelf());
    EXPECT_TRUE(car->IsArrive());
}

}  // namespace
