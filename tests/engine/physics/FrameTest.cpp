#include <gtest/gtest.h>

#include <string>

#include "engine/app/HeadlessRunner.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace {

// Drives like a car: its position is set every fixed step until the first contact stops it.
class Driver : public Behaviour {
public:
    float speed = 40.0f;
    std::string hit;
    bool toldInFixedStep = false;
    float hitAt = 0.0f;

protected:
    void FixedUpdate() override {
        if (hit.empty()) transform().Translate({0, 0, speed * Time::fixedDeltaTime()});
    }
    void OnCollisionEnter(const Collision& collision) override {
        hit = collision.gameObject->name();
        toldInFixedStep = Time::inFixedStep();
        hitAt = transform().position().z;
    }
};

}  // namespace

TEST(PhysicsFrame, ContactsAreToldInTheFixedStepThatMovedIntoThem) {
    HeadlessRunner runner;
    GameObject* car = GameObject::Create("car");
    car->AddComponent<BoxCollider>(BoxCollider::Desc{.size = {1, 1, 2}});
    car->AddComponent<Rigidbody>();
    Driver* driver = car->AddComponent<Driver>();
    GameObject* post = GameObject::Create("post");
    post->transform().position({0, 0, 12});
    post->AddComponent<BoxCollider>();

    ASSERT_TRUE(runner.AdvanceUntil([&] { return !driver->hit.empty(); }, 120));
    EXPECT_EQ(driver->hit, "post");
    EXPECT_TRUE(driver->toldInFixedStep);
    // The nose (z + 1) is past the post's near face (11.5) by less than one step of 0.8.
    EXPECT_GT(driver->hitAt + 1.0f, 11.5f);
    EXPECT_LT(driver->hitAt + 1.0f, 11.5f + 0.8f);
}
