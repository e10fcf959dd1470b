/*
 * Checks when coroutines started on a component run, resume and stop, by driving a headless engine
 * a set number of frames. The small routines at the top either append labels stamped with the
 * frame number to one shared trace or bump counters owned by the test. A test starts them through
 * the host, advances the runner and compares the result. The trace is a global, so the fixture
 * clears it before each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/HeadlessRunner.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {

std::vector<std::string> trace;

void Mark(const std::string& what) { trace.push_back(what + "@" + std::to_string(Time::frameCount())); }

class Host : public Behaviour {};

// With a count of 0 the loop never waits, so both marks land inside the StartCoroutine call
// itself.
Routine Frames(int count) {
    Mark("frames:start");
    for (int i = 0; i < count; ++i) co_await NextFrame{};
    Mark("frames:end");
}

Routine Seconds(float s) {
    co_await WaitForSeconds{s};
    Mark("seconds");
}

Routine Child() {
    Mark("child:start");
    co_await NextFrame{};
    Mark("child:end");
}

Routine Parent() {
    Mark("parent:start");
    co_await Child();
    Mark("parent:after-child");
    co_await Child();
    Mark("parent:end");
}

Routine StartsAnother(Host* host) {
    Mark("outer:start");
    host->StartCoroutine(Frames(0));
    Mark("outer:after-start");
    co_return;
}

Routine Forever(int* ticks) {
    for (;;) {
        ++*ticks;
        co_await NextFrame{};
    }
}

Routine StopsItself(Host* host, int* after) {
    host->StopAllCoroutines();
    ++*after;  // runs on to the next wait, as a stopped routine does
    co_await NextFrame{};
    ++*after;
}

Routine WaitsFixed(int* fixedSteps) {
    for (;;) {
        co_await WaitForFixedUpdate{};
        EXPECT_TRUE(Time::inFixedStep());
        ++*fixedSteps;
    }
}

class RoutineFixture : public testing::Test {
protected:
    void SetUp() override {
        trace.clear();
        host = GameObject::Create("host")->AddComponent<Host>();
    }
    // As a member it is built before SetUp runs, so the host is created with the runner already in
    // place.
    HeadlessRunner runner;
    Host* host = nullptr;
};

using Trace = std::vector<std::string>;

}  // namespace

TEST_F(RoutineFixture, RunsAtOnceThenOncePerFrame) {
    host->StartCoroutine(Frames(2));
    EXPECT_EQ(trace, (Trace{"frames:start@0"}));
    // The first stretch ran inside StartCoroutine, so two waits end in frame 2. The third frame
    // shows that a finished routine is not resumed again.
    runner.AdvanceFrames(3);
    EXPECT_EQ(trace, (Trace{"frames:start@0", "frames:end@2"}));
}

TEST_F(RoutineFixture, SecondsFollowScaledTime) {
    host->StartCoroutine(Seconds(0.5f));
    // 30 frames make up 0.5 s, so a frame is 1/60 s here and frame 29 is still one short.
    runner.AdvanceFrames(29);
    EXPECT_TRUE(trace.empty());
    runner.AdvanceFrames(1);
    EXPECT_EQ(trace, (Trace{"seconds@30"}));

    trace.clear();
    // At half speed each frame adds only 1/120 s of scaled time, so the same 0.5 s wait takes 60
    // frames instead of 30.
    Time::timeScale(0.5f);
    host->StartCoroutine(Seconds(0.5f));
    runner.AdvanceFrames(59);
    EXPECT_TRUE(trace.empty());
    runner.AdvanceFrames(1);
    EXPECT_EQ(trace.size(), 1u);
}

TEST_F(RoutineFixture, NestedRoutineResumesParentWhenItEnds) {
    host->StartCoroutine(Parent());
    runner.AdvanceFrames(3);
    // Neither starting a child nor returning from it costs a frame: the parent resumes in frame 1,
    // where the first child ended, and the second child starts in that frame too. Two children
    // with one wait each therefore end at frame 2.
    EXPECT_EQ(trace, (Trace{"parent:start@0", "child:start@0", "child:end@1", "parent:after-child@1",
                            "child:start@1", "child:end@2", "parent:end@2"}));
}

TEST_F(RoutineFixture, AwaitingAStartedRoutineWaitsForIt) {
    // The coroutine is a static member taking its host as a parameter, because parameters are
    // copied into the coroutine frame and outlive the call.
    struct Local {
        static Routine Waiter(Host* h) {
            co_await h->StartCoroutine(Frames(3));
            Mark("waiter");
        }
    };
    host->StartCoroutine(Local::Waiter(host));
    runner.AdvanceFrames(4);
    EXPECT_EQ(trace, (Trace{"frames:start@0", "frames:end@3", "waiter@3"}));
}

TEST_F(RoutineFixture, RoutineStartedInsideAnotherRunsInTheSameFrame) {
    host->StartCoroutine(StartsAnother(host));
    EXPECT_EQ(trace, (Trace{"outer:start@0", "frames:start@0", "frames:end@0", "outer:after-start@0"}));
}

TEST_F(RoutineFixture, DeactivationAndDestructionStopRoutines) {
    int ticks = 0;
    host->StartCoroutine(Forever(&ticks));
    runner.AdvanceFrames(2);
    // One tick at the start plus one for each of the two frames.
    EXPECT_EQ(ticks, 3);
    host->gameObject().SetActive(false);
    runner.AdvanceFrames(2);
    EXPECT_EQ(ticks, 3);
    // Deactivation removes the routine rather than pausing it. The final count of 5 below also
    // relies on this, since a revived first routine would add ticks of its own.
    EXPECT_EQ(Routines::Count(), 0u);

    host->gameObject().SetActive(true);
    host->StartCoroutine(Forever(&ticks));
    Destroy(&host->gameObject());
    runner.AdvanceFrames(2);
    EXPECT_EQ(ticks, 5);  // one at start, one in the frame the destroy was pending
    EXPECT_EQ(Routines::Count(), 0u);
}

TEST_F(RoutineFixture, DisablingTheBehaviourKeepsRoutinesRunning) {
    int ticks = 0;
    host->StartCoroutine(Forever(&ticks));
    host->enabled(false);
    runner.AdvanceFrames(2);
    EXPECT_EQ(ticks, 3);
}

TEST_F(RoutineFixture, InactiveObjectCannotStartRoutines) {
    LogCapture log;
    host->gameObject().SetActive(false);
    int ticks = 0;
    // Forever is called before StartCoroutine can refuse it, so a tick count of 0 also shows that
    // creating a routine does not run its body.
    EXPECT_FALSE(host->StartCoroutine(Forever(&ticks)).running());
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(log.ContainsFragment("inactive"));
}

TEST_F(RoutineFixture, StoppingFromInsideEndsAtTheNextWait) {
    int after = 0;
    host->StartCoroutine(StopsItself(host, &after));
    runner.AdvanceFrames(2);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(Routines::Count(), 0u);
}

TEST_F(RoutineFixture, StopOneHandleLeavesOthers) {
    int a = 0, b = 0;
    RoutineHandle first = host->StartCoroutine(Forever(&a));
    host->StartCoroutine(Forever(&b));
    host->StopCoroutine(first);
    runner.AdvanceFrames(2);
    // The single tick came from the synchronous start, before the stop; the other routine goes on
    // to 1 + 2 = 3.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);
}

TEST_F(RoutineFixture, FixedStepWaitsResumeFiftyTimesASecond) {
    int fixedSteps = 0;
    host->StartCoroutine(WaitsFixed(&fixedSteps));
    // 60 frames are one second, which holds 50 steps of 0.02 s. A frame is shorter than a step, so
    // some frames resume nothing.
    runner.AdvanceFrames(60);
    EXPECT_EQ(fixedSteps, 50);
}

TEST_F(RoutineFixture, WaitUntilAndEndOfFrame) {
    struct Local {
        static Routine Gate(bool* open) {
            // The lambda copies the pointer, not the flag, so it sees the value the test changes
            // between frames.
            co_await WaitUntil{[open] { return *open; }};
            Mark("open");
            co_await WaitForEndOfFrame{};
            Mark("end-of-frame");
        }
    };
    bool open = false;
    host->StartCoroutine(Local::Gate(&open));
    runner.AdvanceFrames(3);
    open = true;
    runner.AdvanceFrames(1);
    // The flag is set after frame 3, so the condition first holds in frame 4, and the end-of-frame
    // wait finishes within that same frame.
    EXPECT_EQ(trace, (Trace{"open@4", "end-of-frame@4"}));
}

TEST_F(RoutineFixture, InvokeAndCancelInvoke) {
    int calls = 0;
    host->Invoke([&] { ++calls; }, 0.1f);
    host->Invoke([&] { calls += 10; }, 1.0f);
    EXPECT_TRUE(host->IsInvoking());
    runner.AdvanceSeconds(0.2f);
    EXPECT_EQ(calls, 1);
    host->CancelInvoke();
    // This passes the 1.0 s mark of the second call; had it survived the cancel, the count would
    // be 11.
    runner.AdvanceSeconds(1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(host->IsInvoking());
}

TEST_F(RoutineFixture, ExceptionEndsTheRoutineWithALogLine) {
    struct Local {
        static Routine Throws() {
            // Waiting first makes the throw happen while the runner resumes the routine, not
            // inside StartCoroutine. The exception must not escape AdvanceFrames.
            co_await NextFrame{};
            throw std::runtime_error("boom");
        }
    };
    LogCapture log;
    host->StartCoroutine(Local::Throws());
    runner.AdvanceFrames(2);
    EXPECT_TRUE(log.ContainsFragment("boom"));
    EXPECT_EQ(Routines::Count(), 0u);
}
