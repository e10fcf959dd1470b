/*
 * Drives the engine through HeadlessRunner and pins down what happens within a frame: fixed steps,
 * then Update and LateUpdate, with a requested scene load taking effect at the end. It also covers
 * the limits on long frames, runs that repeat for the same seed, injected input and tweens. Each
 * test creates its runner before its objects, because a new runner starts from an empty engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/HeadlessRunner.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

namespace {

// Shared by every FrameProbe and kept between tests, so a test clears it before it counts.
std::vector<std::string> trace;

class FrameProbe : public Behaviour {
protected:
    void FixedUpdate() override { trace.push_back("fixed"); }
    void Update() override { trace.push_back("update"); }
    void LateUpdate() override { trace.push_back("late"); }
};

// Wanders by random steps; its path is the fingerprint of a run.
class Wanderer : public Behaviour {
public:
    // Has to be set before the first frame, since Start launches the walk that writes through it.
    std::vector<float>* path = nullptr;

protected:
    void Start() override { StartCoroutine(Walk(this)); }
    static Routine Walk(Wanderer* self) {
        for (;;) {
            // Both the wait and the step are drawn from the seeded generator, so one extra draw
            // anywhere shifts the rest of the path.
            co_await WaitForSeconds{Random::Range(0.0f, 0.1f)};
            self->transform().Translate({Random::Range(-1.0f, 1.0f), 0, 0});
            self->path->push_back(self->transform().position().x);
        }
    }
};

std::vector<float> RunWanderer(std::uint32_t seed) {
    // Declared before the runner so that it outlives it: the walk never ends by itself and holds a
    // pointer to this vector.
    std::vector<float> path;
    HeadlessRunner runner(seed);
    GameObject::Create("w")->AddComponent<Wanderer>()->path = &path;
    runner.AdvanceSeconds(3);
    return path;
}

}  // namespace

TEST(Application, FixedStepsRunBeforeUpdateAtFiftyPerSecond) {
    trace.clear();
    HeadlessRunner runner;
    GameObject::Create("probe")->AddComponent<FrameProbe>();
    runner.AdvanceFrames(
        1);  // Start happens in the input-to-update stage, so this frame's fixed step is before it
    trace.clear();
    runner.AdvanceFrames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"fixed", "update", "late", "fixed", "update", "late"}));
    runner.AdvanceFrames(57);
    // Frames 2 to 60 are counted. At 1/60 s a frame and 0.02 s a step, frame 1 reaches 0.0167 s
    // and no step is due; by frame 60 a full second has passed and all 50 have run.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "fixed"),
              50);  // the first second's 50 steps: frame 1 has none
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "update"), 59);
}

TEST(Application, LongFramesAreClampedSoPhysicsDoesNotReplayTheStall) {
    HeadlessRunner runner;
    Application& app = runner.app();
    // Unclamped, 5 s would mean 250 fixed steps at 50 a second. The frame's time is cut first,
    // then the number of steps.
    app.Frame(5.0f);  // a debugger pause
    EXPECT_NEAR(Time::time(), Time::kMaxFrameDelta, 1e-6f);
    EXPECT_EQ(Time::fixedStepCount(), Time::kMaxFixedStepsPerFrame);  // 16 were due
}

TEST(Application, SameSeedSameRun) {
    std::vector<float> a = RunWanderer(7), b = RunWanderer(7), c = RunWanderer(8);
    // Guards against two empty paths comparing equal. Even if every wait took 7 frames, the
    // longest 0.1 s plus one, 180 frames would give 25 steps.
    ASSERT_GT(a.size(), 20u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST(Application, SceneLoadsAtTheEndOfTheFrameAndPersistentObjectsStay) {
    HeadlessRunner runner;
    int builds = 0;
    SceneManager::RegisterScene("SceneTest", [&](Scene&) {
        ++builds;
        GameObject::Create("Level");
    });
    GameObject* bridge = GameObject::Create("Bridge");
    SceneManager::DontDestroyOnLoad(bridge);
    // The weak reference turns false once the object is destroyed, which a raw pointer could not
    // show.
    WeakRef<GameObject> old(GameObject::Create("Old"));

    SceneManager::LoadScene("SceneTest");
    EXPECT_EQ(builds, 0);
    runner.AdvanceFrames(1);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "SceneTest");
    EXPECT_FALSE(old);
    // The same pointer shows that the object survived the load and was not built anew.
    EXPECT_EQ(GameObject::Find("Bridge"), bridge);
    EXPECT_NE(GameObject::Find("Level"), nullptr);

    LogCapture log;
    // An unknown scene name is logged and leaves the current scene active.
    SceneManager::LoadScene("Nowhere");
    runner.AdvanceFrames(1);
    EXPECT_TRUE(log.ContainsFragment("Nowhere"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "SceneTest");
}

TEST(Application, InjectedInputIsSeenForOneFrame) {
    HeadlessRunner runner;
    runner.PointerDown({100, 200});
    runner.AdvanceFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(100, 200));
    ASSERT_EQ(Input::pointerEvents().size(), 1u);
    runner.AdvanceFrames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    runner.PointerUp({100, 200});
    runner.KeyPress(Key::Escape);
    // No frame is advanced between injecting and checking: once KeyPress returns, both the key's
    // press and the pointer's release can be seen. The key's own release shows a frame later.
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    runner.AdvanceFrames(1);
    EXPECT_FALSE(Input::GetKey(Key::Escape));
    EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
}

TEST(Application, EachRunnerStartsFromACleanEngine) {
    {
        // The inner scope destroys the first runner, with its object still in the scene, before
        // the second one starts.
        HeadlessRunner runner;
        GameObject::Create("left over");
        runner.AdvanceFrames(3);
    }
    HeadlessRunner runner;
    EXPECT_EQ(GameObject::Find("left over"), nullptr);
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Routines::Count(), 0u);
}

TEST(Application, FrameStepsTweensAndFixedStepTweensOnlyOnFixedSteps) {
    HeadlessRunner runner;
    GameObject* frameMover = GameObject::Create("frame");
    GameObject* fixedMover = GameObject::Create("fixed");
    bool frameDone = false;
    Tween::Move(frameMover->transform(), {6, 0, 0}, 0.5f).OnComplete([&] { frameDone = true; });
    Tween::Move(fixedMover->transform(), {6, 0, 0}, 0.5f).SetUpdate(UpdateType::Fixed);

    runner.AdvanceFrames(1);  // the frame's time is 1/60 s, its first fixed step not yet due
    EXPECT_GT(frameMover->transform().position().x, 0.0f);
    EXPECT_EQ(fixedMover->transform().position().x, 0.0f);
    // 31 frames make 0.517 s. The frame tween is past its 0.5 s, and 25 fixed steps of 0.02 s give
    // the other one exactly 0.5 s, so both have arrived.
    runner.AdvanceFrames(30);
    EXPECT_TRUE(frameDone);
    EXPECT_FLOAT_EQ(frameMover->transform().position().x, 6.0f);
    EXPECT_FLOAT_EQ(fixedMover->transform().position().x, 6.0f);
}
