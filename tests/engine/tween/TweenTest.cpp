/*
 * Runs tweens against live objects and reads the outcome back from transforms, setters and
 * callbacks. A test creates its tweens, advances time with Frame or Frames, then compares values,
 * completion counts and the runner's active count. A few tests call TweenRunner::StepFrame or
 * StepFixed directly, to feed one kind of step alone or an exact step length. The runner, clock
 * and scene are static state, so the fixture resets them around each test. Frames last 1/60 s
 * unless a length is given, so 30 frames make 0.5 s.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "TweenFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace {

// Tolerance for values caught in mid-flight, which carry float error from summed frame times. End
// values are often compared with EXPECT_EQ instead, because a finished tween must land exactly on
// its target.
constexpr float kNear = 1e-4f;

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, kNear);
    EXPECT_NEAR(actual.y, expected.y, kNear);
    EXPECT_NEAR(actual.z, expected.z, kNear);
}

GameObject* Make(Vector3 position = Vector3(0.0f)) {
    GameObject* object = GameObject::Create("target");
    object->transform().position(position);
    return object;
}

}  // namespace

TEST_F(TweenTest, MoveEndsOnItsLastFrameAndCompletesOnce) {
    GameObject* car = Make();
    int completions = 0;
    Tween tween = Tween::Move(car->transform(), Vector3(6, 0, 3), 0.5f).OnComplete([&] { ++completions; });
    // 15 frames are 0.25 s, half of the duration. With no ease set the progress is linear, so (6,
    // 0, 3) is half reached at (3, 0, 1.5).
    Frames(15);
    ExpectNear(car->transform().position(), Vector3(3, 0, 1.5f));
    // 29 frames in total are about 0.483 s, so the tween must still be active. The next frame
    // reaches 0.5 s and has to write the end value, call back and retire the tween in the same
    // step.
    Frames(14);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(tween.IsActive());
    Frame();
    EXPECT_EQ(car->transform().position(), Vector3(6, 0, 3));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
    Frames(10);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(TweenRunner::ActiveCount(), 0);
}

TEST_F(TweenTest, ProgressFollowsTheEasingCurve) {
    GameObject* a = Make();
    GameObject* b = Make();
    // At half time QuadIn gives 0.5 squared = 0.25, so x is 2.5. BackOut gives 1 + 2.70158 *
    // (-0.5)^3 + 1.70158 * (-0.5)^2 = 1.0876975, so progress must not be clamped to 1 before it is
    // applied.
    Tween::LocalMove(a->transform(), Vector3(10, 0, 0), 1.0f).SetEase(Ease::QuadIn);
    Tween::LocalMove(b->transform(), Vector3(10, 0, 0), 1.0f).SetEase(Ease::BackOut);
    Frames(2, 0.25f);
    EXPECT_NEAR(a->transform().localPosition().x, 2.5f, kNear);
    EXPECT_NEAR(b->transform().localPosition().x, 10.876975f, kNear);  // past the end before settling
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    GameObject* car = Make();
    Tween::Move(car->transform(), Vector3(10, 0, 0), 0.5f).SetDelay(0.5f);
    Frame(0.25f);
    EXPECT_EQ(car->transform().position().x, 0.0f);  // nothing written while delayed
    // The object is moved while the delay still runs. The second quarter second ends the delay and
    // reads x = 4 as the start; the third is half of the tween, giving 4 + (10 - 4) * 0.5 = 7. A
    // start captured at creation would give 5.
    car->transform().position(Vector3(4, 0, 0));
    Frame(0.25f);
    EXPECT_NEAR(car->transform().position().x, 4.0f, kNear);
    Frame(0.25f);
    EXPECT_NEAR(car->transform().position().x, 7.0f, kNear);

    // Time left over after the delay counts toward the tween.
    GameObject* other = Make();
    Tween::Move(other->transform(), Vector3(10, 0, 0), 0.5f).SetDelay(0.5f);
    // Two frames of 0.3 s pass the 0.5 s delay by 0.1 s. That remainder is 0.1 / 0.5 = 0.2 of the
    // tween, so x is 2 and not 0.
    Frames(2, 0.3f);
    EXPECT_NEAR(other->transform().position().x, 2.0f, kNear);
}

TEST_F(TweenTest, RotationsTravelTheShortestWayOrAngleByAngle) {
    GameObject* shortest = Make();
    GameObject* spin = Make();
    GameObject* fullTurnShortest = Make();
    // Without a mode the tween takes the shortest arc between two orientations. A 360 degree
    // target is then the same orientation as the start, so that object stays at 0, while Euler
    // mode interpolates the angle itself and passes through 180.
    Tween::Rotate(shortest->transform(), Vector3(0, 90, 0), 1.0f);
    Tween::Rotate(spin->transform(), Vector3(0, 360, 0), 1.0f, RotateMode::Euler);
    Tween::Rotate(fullTurnShortest->transform(), Vector3(0, 360, 0), 1.0f);
    Frames(2, 0.25f);
    EXPECT_NEAR(shortest->transform().eulerAngles().y, 45.0f, 1e-3f);
    EXPECT_NEAR(spin->transform().eulerAngles().y, 180.0f, 1e-3f);
    EXPECT_NEAR(fullTurnShortest->transform().eulerAngles().y, 0.0f, 1e-3f);
    Frames(2, 0.25f);
    EXPECT_NEAR(shortest->transform().eulerAngles().y, 90.0f, 1e-3f);
    // A quaternion and its negation describe the same rotation, so the absolute dot product is
    // compared with 1. A full turn may come back as the negated identity.
    EXPECT_NEAR(std::abs(glm::dot(spin->transform().rotation(), Quaternion(1, 0, 0, 0))), 1.0f, 1e-5f);
}

TEST_F(TweenTest, LocalAndWorldTweensUnderAParent) {
    GameObject* parent = Make(Vector3(10, 0, 0));
    // The parent is both shifted and turned, so world and local values of a child differ. A tween
    // that mixed up the two spaces would miss its target.
    parent->transform().rotation(Math::Euler(0, 90, 0));
    GameObject* world = GameObject::Create("world", &parent->transform());
    GameObject* local = GameObject::Create("local", &parent->transform());
    const Quaternion target = Math::Euler(30, 0, 0);
    Tween::Move(world->transform(), Vector3(0, 0, 0), 0.5f);
    Tween::Rotate(world->transform(), target, 0.5f);
    Tween::LocalMove(local->transform(), Vector3(1, 0, 0), 0.5f);
    Tween::LocalRotate(local->transform(), target, 0.5f);
    Tween::Scale(local->transform(), 0.0f, 0.5f);
    Frames(30);
    // World results pass through the parent's transform and gather rounding error, hence the
    // tolerance. Local position and scale are written directly and must match exactly.
    ExpectNear(world->transform().position(), Vector3(0, 0, 0));
    EXPECT_NEAR(std::abs(glm::dot(world->transform().rotation(), target)), 1.0f, 1e-5f);
    EXPECT_EQ(local->transform().localPosition(), Vector3(1, 0, 0));
    EXPECT_NEAR(std::abs(glm::dot(local->transform().localRotation(), target)), 1.0f, 1e-5f);
    EXPECT_EQ(local->transform().localScale(), Vector3(0.0f));
}

TEST_F(TweenTest, ValuesThroughSettersOfATarget) {
    Fader* fader = Make()->AddComponent<Fader>();
    // To takes the target that bounds the tween's life, a getter for the start value, a setter,
    // the end value and the duration. Halfway, alpha goes from 1 to 0.5, anchored from 0 to (-300,
    // 25), and the green channel from 1 toward 0.5 to 0.75.
    Tween::To<float>(
        fader, [fader] { return fader->alpha; }, [fader](float a) { fader->alpha = a; }, 0.0f, 1.0f);
    Tween::To<Vector2>(
        fader, [fader] { return fader->anchored; }, [fader](Vector2 v) { fader->anchored = v; }, Vector2(-600, 50),
        1.0f);
    Tween::To<Color>(
        fader, [fader] { return fader->color; }, [fader](Color c) { fader->color = c; }, Color(0, 0.5f, 1, 0),
        1.0f);
    Frames(2, 0.25f);
    EXPECT_NEAR(fader->alpha, 0.5f, kNear);
    EXPECT_NEAR(fader->anchored.x, -300.0f, kNear);
    EXPECT_NEAR(fader->anchored.y, 25.0f, kNear);
    EXPECT_NEAR(fader->color.y, 0.75f, kNear);
    EXPECT_NEAR(fader->color.w, 0.5f, kNear);
}

TEST_F(TweenTest, StopsSilentlyWhenItsTargetIsDestroyed) {
    GameObject* car = Make();
    Fader* fader = Make()->AddComponent<Fader>();
    int completions = 0;
    int writes = 0;
    Tween::Move(car->transform(), Vector3(5, 0, 0), 1.0f).OnComplete([&] { ++completions; });
    Tween::To<float>(
        fader, [fader] { return fader->alpha; },
        [fader, &writes](float a) {
            fader->alpha = a;
            ++writes;
        },
        0.0f, 1.0f)
        .OnComplete([&] { ++completions; });
    // A delayed call has no target of its own, so SetTarget ties it to the fader. After the 10
    // frames below, about 0.17 s, it is still pending when the fader's object is destroyed.
    Tween::DelayedCall(0.5f, [&] { ++completions; }).SetTarget(fader);
    Frames(10);
    Destroy(car);
    Destroy(&fader->gameObject());
    Frame();  // destruction happens at the end of this frame
    // Sampled after the destroying frame, because Frame runs the tween pass before it flushes
    // destroyed objects and that pass may still write once. The setter holds a raw pointer to the
    // fader, so a later write would touch a destroyed component. The 120 frames that follow
    // outlast the three durations.
    const int writesBefore = writes;
    Frames(120);
    EXPECT_EQ(writes, writesBefore);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(TweenRunner::ActiveCount(), 0);
}

TEST_F(TweenTest, KillStopsOrCompletes) {
    GameObject* car = Make();
    GameObject* other = Make();
    int completions = 0;
    const auto count = [&] { ++completions; };
    Tween stopped = Tween::Move(car->transform(), Vector3(10, 0, 0), 1.0f).OnComplete(count);
    Frames(2, 0.25f);
    // A plain Kill leaves the object where it is, at half of 10, and skips the completion
    // callback.
    stopped.Kill();
    Frames(4, 0.25f);
    EXPECT_NEAR(car->transform().position().x, 5.0f, kNear);
    EXPECT_EQ(completions, 0);

    // Completing a tween still in its delay reads its start and lands on the end.
    Tween completed = Tween::Move(car->transform(), Vector3(0, 2, 0), 1.0f).SetDelay(5.0f).OnComplete(count);
    completed.Kill(true);
    // The second call goes through a handle whose tween is already over, so it must do nothing:
    // the count stays at 1.
    completed.Kill(true);
    EXPECT_EQ(car->transform().position(), Vector3(0, 2, 0));
    EXPECT_EQ(completions, 1);

    Tween::Move(car->transform(), Vector3(1, 1, 1), 1.0f).OnComplete(count);
    Tween::Scale(car->transform(), 2.0f, 1.0f).OnComplete(count);
    Tween kept = Tween::Move(other->transform(), Vector3(1, 1, 1), 1.0f).OnComplete(count);
    // KillAll returns how many tweens it ended. Completing the car's two raises the count from 1
    // to 3 and leaves the tween on the other transform running. The later call finds none left and
    // returns 0.
    EXPECT_EQ(Tween::KillAll(car->transform(), true), 2);
    EXPECT_EQ(completions, 3);
    EXPECT_EQ(car->transform().localScale(), Vector3(2.0f));
    EXPECT_TRUE(kept.IsActive());
    EXPECT_EQ(Tween::KillAll(car), 0);
}

TEST_F(TweenTest, FixedStepTweensAdvanceOnlyInFixedSteps) {
    GameObject* car = Make();
    int completions = 0;
    Tween::Move(car->transform(), Vector3(1, 0, 0), 0.5f).SetUpdate(UpdateType::Fixed).OnComplete([&] {
        ++completions;
    });
    // Ten frame steps add up to 1 s, twice the duration, yet must not move a fixed tween. Frame is
    // avoided here because it would run fixed steps as well.
    for (int i = 0; i < 10; ++i) TweenRunner::StepFrame(0.1f, 0.1f);
    EXPECT_EQ(car->transform().position().x, 0.0f);
    // 24 steps of 0.02 s are 0.48 s, and 0.48 / 0.5 = 0.96. The 25th step must finish the tween
    // despite the float shortfall, or completion would slip to a 26th step.
    for (int i = 0; i < 24; ++i) TweenRunner::StepFixed(Time::fixedDeltaTime());
    EXPECT_NEAR(car->transform().position().x, 0.96f, kNear);
    EXPECT_EQ(completions, 0);
    TweenRunner::StepFixed(Time::fixedDeltaTime());  // 25 steps of 0.02f fall a hair short of 0.5 in floats
    EXPECT_EQ(car->transform().position().x, 1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
    GameObject* scaled = Make();
    GameObject* unscaled = Make();
    Tween::Move(scaled->transform(), Vector3(1, 0, 0), 1.0f);
    Tween::Move(unscaled->transform(), Vector3(1, 0, 0), 1.0f).SetUpdate(UpdateType::Frame, true);
    // A time scale of zero makes the scaled delta zero while the unscaled one keeps running. The
    // tween created with the second SetUpdate argument true still covers 30 frames, half of its 1
    // s.
    Time::timeScale(0.0f);
    Frames(30);
    EXPECT_EQ(scaled->transform().position().x, 0.0f);
    EXPECT_NEAR(unscaled->transform().position().x, 0.5f, kNear);
}

TEST_F(TweenTest, TweensAddedDuringAStepStartOnTheNextStep) {
    GameObject* car = Make();
    std::vector<std::string> trace;
    Tween::DelayedCall(0.1f, [&] {
        trace.push_back("first");
        Tween::Move(car->transform(), Vector3(1, 0, 0), 0.25f);
        Tween::DelayedCall(0.0f, [&] { trace.push_back("second"); });
    });
    TweenRunner::StepFrame(0.2f, 0.2f);  // 0.1 s left over in this step does not go to the new tweens
    EXPECT_EQ(trace, std::vector<std::string>{"first"});
    EXPECT_EQ(car->transform().position().x, 0.0f);
    // The first step the new tweens take part in: the zero-delay call fires, and the move covers
    // 0.125 / 0.25 = half of its way.
    TweenRunner::StepFrame(0.125f, 0.125f);
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "second"}));
    EXPECT_NEAR(car->transform().position().x, 0.5f, kNear);
}

TEST_F(TweenTest, DelayedAndNextFrameCalls) {
    int delayed = 0;
    int nextFrame = 0;
    Tween::DelayedCall(0.5f, [&] { ++delayed; });
    Frames(29);
    EXPECT_EQ(delayed, 0);
    Frame();
    EXPECT_EQ(delayed, 1);

    // Made during a frame (before its tween pass), it waits for the next frame.
    Time::BeginFrame(1.0f / 60.0f);
    // The frame is opened by hand so that the call can be made between BeginFrame and the tween
    // pass, which the Frame helper leaves no room for.
    Tween::NextFrame([&] { ++nextFrame; });
    TweenRunner::StepFrame(Time::deltaTime(), Time::unscaledDeltaTime());
    EXPECT_EQ(nextFrame, 0);
    Frame();
    EXPECT_EQ(nextFrame, 1);
    Frames(3);
    EXPECT_EQ(nextFrame, 1);
    EXPECT_EQ(delayed, 1);
}

TEST_F(TweenTest, HandlesOfFinishedTweensStayInert) {
    GameObject* car = Make();
    Tween first = Tween::Move(car->transform(), Vector3(1, 0, 0), 0.1f);
    Frames(10);
    Tween second = Tween::Scale(car->transform(), 3.0f, 1.0f);  // may reuse the first one's slot
    first.Kill(true);
    // Stale handles must be ignored even when their slot holds a new tween. A 10 s delay landing
    // on the second tween would keep it from reaching scale 3 within the next 60 frames, which are
    // 1 s.
    first.SetDelay(10.0f).SetEase(Ease::BounceOut);
    Frames(60);
    EXPECT_EQ(car->transform().localScale(), Vector3(3.0f));
    EXPECT_FALSE(second.IsActive());
    EXPECT_FALSE(Tween().IsActive());
}

// Hundreds of cars bouncing in at once: once the pool has grown, stepping allocates nothing.
TEST_F(TweenTest, SteadyStepsDoNotAllocate) {
    std::vector<GameObject*> cars;
    for (int i = 0; i < 300; ++i) cars.push_back(Make(Vector3(static_cast<float>(i), 0, 0)));
    const auto bounce = [&] {
        for (GameObject* car : cars) {
            Tween::Scale(car->transform(), 1.2f, 0.1f).SetEase(Ease::BackOut);
            Tween::Move(car->transform(), Vector3(0, 0, 1), 0.1f).SetUpdate(UpdateType::Fixed);
        }
    };
    // The first round grows the pool to 600 tweens. Ten frames, about 0.17 s, outlast the 0.1 s
    // duration and free the slots for the second round.
    bounce();
    Frames(10);
    bounce();  // reuses the freed slots
    // Armed after the second round is created, so the count covers stepping, finishing and freeing
    // slots but not the creation of tweens.
    AllocationCounter::Arm();
    Frames(3);
    // Read at 0.05 s, while the 300 scale and 300 move tweens still run. It is kept in a local and
    // checked after Disarm, so the assertion itself stays outside the counted stretch.
    const int active = TweenRunner::ActiveCount();
    Frames(10);  // they finish and their slots are freed
    EXPECT_EQ(AllocationCounter::Disarm(), 0);
    EXPECT_EQ(active, 600);
    EXPECT_EQ(TweenRunner::ActiveCount(), 0);
}
