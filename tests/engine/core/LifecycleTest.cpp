/*
 * Records the callbacks of small behaviours in one shared trace and compares it with the expected
 * order. Creating, activating or disabling objects can add entries at once, while Start and Update
 * entries appear only when the runner advances frames. Many tests therefore clear the trace after
 * a warm-up frame, to judge only what follows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/HeadlessRunner.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

namespace {

// Shared by every Recorder, so the order of calls between different objects shows as well as the
// order within one.
std::vector<std::string> trace;

// Writes its id and the callback's name to the trace. The optional onUpdate hook lets a test
// change the scene in the middle of a frame.
class Recorder : public Behaviour {
public:
    explicit Recorder(std::string id = "r") : id_(std::move(id)) {}
    std::string id_;
    int configured = 0;
    std::function<void(Recorder&)> onUpdate;

protected:
    // The plus sign marks an Awake that already saw configured set, which is how the template test
    // proves the order.
    void Awake() override { trace.push_back(id_ + ".Awake" + (configured ? "+" : "")); }
    void OnEnable() override { trace.push_back(id_ + ".OnEnable"); }
    void Start() override { trace.push_back(id_ + ".Start"); }
    void Update() override {
        trace.push_back(id_ + ".Update");
        if (onUpdate) onUpdate(*this);
    }
    void OnDisable() override { trace.push_back(id_ + ".OnDisable"); }
    void OnDestroy() override { trace.push_back(id_ + ".OnDestroy"); }
};

class LifecycleFixture : public testing::Test {
protected:
    // The trace is global and outlives each fixture, so entries of an earlier test would otherwise
    // leak in.
    void SetUp() override { trace.clear(); }
    HeadlessRunner runner;
};

using Trace = std::vector<std::string>;

}  // namespace

TEST_F(LifecycleFixture, AwakeEnableStartUpdateInOrder) {
    GameObject::Create("a")->AddComponent<Recorder>("a");
    EXPECT_EQ(trace, (Trace{"a.Awake", "a.OnEnable"}));
    runner.AdvanceFrames(2);
    EXPECT_EQ(trace, (Trace{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));
}

TEST_F(LifecycleFixture, ComponentAddedMidFrameStartsBeforeItsFirstUpdateNextFrame) {
    auto* host = GameObject::Create("host")->AddComponent<Recorder>("h");
    host->onUpdate = [](Recorder& self) {
        self.gameObject().AddComponent<Recorder>("late");
        // Works once only: a hook left in place would add another recorder in the second frame and
        // put its Awake in the trace.
        self.onUpdate = nullptr;
    };
    runner.AdvanceFrames(1);
    // Drops the first frame, including the late recorder's Awake and OnEnable, so only the second
    // frame is compared.
    trace.clear();
    runner.AdvanceFrames(1);
    // The late Start comes even before the older host's Update: pending starts run ahead of the
    // frame's updates.
    EXPECT_EQ(trace, (Trace{"late.Start", "h.Update", "late.Update"}));
}

TEST_F(LifecycleFixture, InactiveObjectDefersAwakeUntilActivated) {
    GameObject* go = GameObject::Create("a");
    // Must come before AddComponent, since adding to an active object runs Awake at once.
    go->SetActive(false);
    go->AddComponent<Recorder>("a");
    runner.AdvanceFrames(1);
    EXPECT_TRUE(trace.empty());
    go->SetActive(true);
    runner.AdvanceFrames(1);
    EXPECT_EQ(trace, (Trace{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));
}

TEST_F(LifecycleFixture, ParentDeactivationReachesChildrenAndDisabledBehaviourSkipsUpdate) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", &parent->transform());
    auto* r = child->AddComponent<Recorder>("c");
    runner.AdvanceFrames(1);
    trace.clear();

    // Switching off the parent changes the child's state in the hierarchy but not its own flag, so
    // the child comes back with the parent.
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    runner.AdvanceFrames(1);
    parent->SetActive(true);
    // The parent's activation has already given c.OnEnable, so this adds c.OnDisable and the next
    // frame has no Update. Awake and Start do not run a second time.
    r->enabled(false);
    runner.AdvanceFrames(1);
    EXPECT_EQ(trace, (Trace{"c.OnDisable", "c.OnEnable", "c.OnDisable"}));
}

TEST_F(LifecycleFixture, DestroyIsDeferredToEndOfFrameAndHandlesGoNull) {
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>("a");
    WeakRef<GameObject> object(go);
    WeakRef<Recorder> component(r);
    runner.AdvanceFrames(1);
    trace.clear();

    Destroy(go);
    EXPECT_TRUE(object);  // still there for the rest of the frame
    runner.AdvanceFrames(1);
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
    // Destroyed between frames, it lives through the next frame's Update and goes at that frame's end.
    EXPECT_EQ(trace, (Trace{"a.Update", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(GameObject::Find("a"), nullptr);
}

TEST_F(LifecycleFixture, DestroyingAComponentKeepsTheObject) {
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>("a");
    Destroy(r);
    // Destruction waits for the end of a frame, so one must pass before the component is gone.
    runner.AdvanceFrames(1);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(GameObject::Find("a"), go);
}

TEST_F(LifecycleFixture, SelfDestructionDuringUpdateIsSafe) {
    auto* r = GameObject::Create("a")->AddComponent<Recorder>("a");
    // Destroys its own object while the frame's updates are running. Over three frames a updates
    // once and b three times, so the removal makes b miss no turn.
    r->onUpdate = [](Recorder& self) { Destroy(&self.gameObject()); };
    GameObject::Create("b")->AddComponent<Recorder>("b");
    runner.AdvanceFrames(3);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "b.Update"), 3);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "a.Update"), 1);
}

TEST_F(LifecycleFixture, TemplateWiresFieldsBeforeAwake) {
    Template car{"Car", [](GameObject& root) {
                     auto* r = root.AddComponent<Recorder>("car");
                     // Set after AddComponent, yet Awake must see it: Instantiate holds Awake back
                     // until the fields are set.
                     r->configured = 1;
                     GameObject::Create("Body", &root.transform());
                 }};
    GameObject* a = Instantiate(car, Vector3(2, 0, 3), Math::Euler(0, 90, 0));
    // No frame has been advanced, so Awake and OnEnable belong to Instantiate itself.
    EXPECT_EQ(trace, (Trace{"car.Awake+", "car.OnEnable"}));
    EXPECT_NE(a->transform().Find("Body"), nullptr);
    EXPECT_FLOAT_EQ(a->transform().position().x, 2.0f);
    EXPECT_NE(Instantiate(car), a);
}

TEST_F(LifecycleFixture, FindSkipsInactiveAndFindsByTag) {
    GameObject* a = GameObject::Create("Floor");
    a->tag("Floor");
    GameObject* b = GameObject::Create("Hidden");
    b->SetActive(false);
    EXPECT_EQ(GameObject::Find("Floor"), a);
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Floor"), std::vector<GameObject*>{a});
}
