/*
 * Builds small physics scenes from one-line descriptions and records contact callbacks as strings,
 * so a test can compare a whole history with a list. A test passes a BoxSpec to Box, runs the
 * simulation with Steps and reads the result through Told or LogOf. The engine's state is static
 * and shared by the tests of a program, which is why it is reset on both sides of each test.
 */
#pragma once
// A clean engine for each physics test, and a behaviour that writes down what it is told.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

class ContactLog : public Behaviour {
public:
    // "<kind> <other object's name>" per call, in order.
    std::vector<std::string> told;
    std::vector<Collision> collisions;
    // Optional hooks, called after the entry is written, so a test can act from within a callback
    // and still find the call in the log.
    std::function<void(const Collision&)> onCollision;
    std::function<void(BoxCollider&)> onTrigger;

protected:
    void OnCollisionEnter(const Collision& collision) override {
        told.push_back("collision " + collision.gameObject->name());
        collisions.push_back(collision);
        if (onCollision) onCollision(collision);
    }
    void OnTriggerEnter(BoxCollider& other) override {
        told.push_back("trigger " + other.gameObject().name());
        if (onTrigger) onTrigger(other);
    }
};

// Tests fill this with designated initialisers, which must follow the order of the fields here;
// reordering them breaks those calls.
struct BoxSpec {
    Vector3 position{0.0f};
    Vector3 size{1.0f};
    float yaw = 0.0f;
    bool body = false;
    bool trigger = false;
    int layer = 0;
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override { ResetEngine(); }
    void TearDown() override { ResetEngine(); }

    static void ResetEngine() {
        SceneManager::Reset();
        Lifecycle::Reset();
        Physics::Reset();
    }

    // An object with a box collider (and a body and a contact log when asked), centred on its position.
    static GameObject* Box(const std::string& name, const BoxSpec& box, Transform* parent = nullptr) {
        GameObject* object = GameObject::Create(name, parent);
        object->layer(box.layer);
        object->transform().position(box.position);
        object->transform().eulerAngles({0.0f, box.yaw, 0.0f});
        // Layer and pose are set before the collider and the body are added, so neither starts out
        // at the origin or on the default layer.
        object->AddComponent<BoxCollider>(BoxCollider::Desc{.size = box.size, .isTrigger = box.trigger});
        if (box.body) object->AddComponent<Rigidbody>();
        // Each object gets a log, with or without a body, so LogOf may dereference the lookup for
        // whatever Box returned.
        object->AddComponent<ContactLog>();
        return object;
    }

    static ContactLog& LogOf(GameObject* object) { return *object->GetComponent<ContactLog>(); }
    static std::vector<std::string>& Told(GameObject* object) { return LogOf(object).told; }
    static void Steps(int count) {
        for (int i = 0; i < count; ++i) Physics::Simulate();
    }
};

using Lines = std::vector<std::string>;
