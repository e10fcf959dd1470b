/*
 * Drives the timer service through a headless engine and checks in which frame each callback runs.
 * The fixture puts the service in the scene, a test queues callbacks with AddTimer and then
 * advances frames, and the callbacks record times, counts or names for the assertions to compare.
 * The engine steps 60 frames per second, which the expected counts depend on. Firing marks a timer
 * finished and a later sweep makes it reusable, whereas deleting takes it out for good.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/TimerManager.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace {

// A running engine with the timer service in its scene; the service sweeps from the first frame on.
class TimerManagerTest : public ::testing::Test {
protected:
    // The body runs after the members are built, so the runner's engine is up before the object is
    // created.
    TimerManagerTest() { service = GameObject::Create("TimerManager")->AddComponent<TimerManager>(); }

    // Frames until the clock is at least t.
    void RunUntil(double t) {
        while (Time::timeAsDouble() < t) runner.AdvanceFrames(1);
    }

    HeadlessRunner runner;
    TimerManager* service = nullptr;
    std::vector<std::string> trace;
};

TEST_F(TimerManagerTest, OneShotFiresOnceInTheFirstFrameAtOrPastItsTime) {
    struct Case {
        double addAt;
        float delay;
    };
    for (const Case c : {Case{0.0, 0.0f}, Case{10.0, 0.5f}, Case{12.0, 1.0f / 60.0f}, Case{13.0, 2.25f}}) {
        RunUntil(c.addAt);
        // Read from the clock, not taken from addAt, because the clock may already be past it: the
        // third case starts at about 12.0 and ends a little over a second later, beyond the 13.0
        // of the fourth.
        const double added = Time::timeAsDouble();
        std::vector<double> fired;
        double frameBefore = -1.0;
        service->AddTimer([&] { fired.push_back(Time::timeAsDouble()); }, c.delay);
        // The cap ends the test if nothing fires; the longest delay, 2.25 s, needs about 135
        // frames.
        for (int frames = 0; fired.empty(); ++frames) {
            ASSERT_LT(frames, 1000) << "delay " << c.delay << " never fired";
            frameBefore = Time::timeAsDouble();
            runner.AdvanceFrames(1);
        }
        runner.AdvanceSeconds(1.0f);
        ASSERT_EQ(fired.size(), 1u) << "delay " << c.delay;
        EXPECT_GE(fired[0], added + c.delay);
        // The frame before it had not reached the time; a delay of 0 fires in the very next sweep.
        if (c.delay > 0) {
            EXPECT_LT(frameBefore, added + c.delay) << "delay " << c.delay;
        } else {
            // Exact equality holds because the loop ran once, so frameBefore is the same clock
            // reading as added.
            EXPECT_EQ(frameBefore, added);
        }
    }
}

TEST_F(TimerManagerTest, UpdateRunsEveryFrameUntilTheTimerFiresThenNeverAgain) {
    int updates = 0, finishes = 0;
    std::shared_ptr<Timer> timer = service->AddTimer([&] { ++finishes; }, 0.1f, false, [&] { ++updates; });
    runner.AdvanceFrames(6);  // t = 0.1 at the sixth frame: due, so updated and fired in it
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(updates, 6);
    EXPECT_TRUE(timer->IsFinish());
    runner.AdvanceFrames(10);
    EXPECT_EQ(updates, 6);
    EXPECT_EQ(finishes, 1);
}

TEST_F(TimerManagerTest, LoopingTickerCallsUpdateThenFinishEveryFrameUntilDeleted) {
    std::shared_ptr<Timer> ticker =
        service->AddTimer([&] { trace.push_back("f"); }, 0.0f, true, [&] { trace.push_back("u"); });
    // With a delay of 0 the timer is due in every sweep, so each frame adds one update and one
    // finish.
    runner.AdvanceFrames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"u", "f", "u", "f", "u", "f"}));
    service->DeleteTimer(ticker);
    runner.AdvanceFrames(3);
    EXPECT_EQ(trace.size(), 6u);
    EXPECT_FALSE(ticker->IsFinish());  // a looping timer never stops by itself, and deleting does not stop it
}

TEST_F(TimerManagerTest, LoopingTimerWithAPeriodFiresOncePerPeriodMeasuredFromWhenItFired) {
    std::vector<double> fired;
    service->AddTimer([&] { fired.push_back(Time::timeAsDouble()); }, 0.25f, true);
    // This is 120 frames. A period is 15 frames, so 8 firings fit if none slips; if rounding makes
    // each one take 16 frames, 7 fit (112 frames) and the eighth would need 128.
    runner.AdvanceSeconds(2.0f);
    // Each period starts when the last one fired, a frame's fraction after its mark at most.
    ASSERT_GE(fired.size(), 7u);
    ASSERT_LE(fired.size(), 8u);
    for (std::size_t i = 1; i < fired.size(); ++i) {
        EXPECT_GE(fired[i] - fired[i - 1], 0.25 - 1e-6);
        EXPECT_LT(fired[i] - fired[i - 1], 0.25 + 1.0 / 60.0);
    }
}

TEST_F(TimerManagerTest, AFiredTimerIsHandedOutAgainOnceASweepHasPutItAside) {
    std::shared_ptr<Timer> first = service->AddTimer([] {}, 0.0f);
    runner.AdvanceFrames(1);
    ASSERT_TRUE(first->IsFinish());
    EXPECT_NE(service->AddTimer([] {}, 5.0f).get(), first.get()) << "not yet swept, so not reusable";
    // Firing only marked the timer finished; this sweep finds it so and moves it to the reusable
    // ones.
    runner.AdvanceFrames(1);
    EXPECT_EQ(service->ReusableCount(), 1);
    int fired = 0;
    std::shared_ptr<Timer> again = service->AddTimer([&] { ++fired; }, 0.0f);
    // first still holds the object, so an equal address means reuse and not a new allocation at
    // the same place.
    EXPECT_EQ(again.get(), first.get());
    EXPECT_FALSE(again->IsFinish());
    runner.AdvanceFrames(2);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerManagerTest, ADeletedTimerNeitherFiresNorComesBack) {
    int fired = 0;
    std::shared_ptr<Timer> timer = service->AddTimer([&] { ++fired; }, 0.2f);
    // Two frames of the twelve or so that 0.2 s takes, so the timer is still waiting when it is
    // deleted.
    runner.AdvanceFrames(2);
    service->DeleteTimer(timer);
    runner.AdvanceSeconds(1.0f);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(service->TimerCount(), 0);
    EXPECT_EQ(service->ReusableCount(), 0);
    // timer is still held here, so a new object cannot get its address by chance.
    EXPECT_NE(service->AddTimer([] {}, 1.0f).get(), timer.get());
}

TEST_F(TimerManagerTest, DeletingNoTimerWarnsAndATimerThatIsNotLiveIsIgnored) {
    std::shared_ptr<Timer> live = service->AddTimer([] {}, 1.0f);
    LogCapture log;
    service->DeleteTimer(nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "计时器为空"));
    EXPECT_EQ(log.entries().size(), 1u);

    log.Clear();
    std::shared_ptr<Timer> deleted = service->AddTimer([] {}, 1.0f);
    service->DeleteTimer(deleted);
    service->DeleteTimer(deleted);
    service->DeleteTimer(std::make_shared<Timer>());
    EXPECT_TRUE(log.entries().empty());
    EXPECT_EQ(service->TimerCount(), 1);
}

TEST_F(TimerManagerTest, TimersAddedByACallbackRunInTheSameSweep) {
    service->AddTimer(
        [&] {
            trace.push_back("outer@" + std::to_string(Time::frameCount()));
            service->AddTimer([&] { trace.push_back("inner@" + std::to_string(Time::frameCount())); }, 0.0f);
        },
        0.0f);
    runner.AdvanceFrames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"outer@1", "inner@1"}));
}

TEST_F(TimerManagerTest, DeletingDuringASweepSkipsNoOtherTimerAndRunsNoneTwice) {
    // Three tickers; in frame 2 the middle one deletes the first (already run), itself and the last (not yet
    // run), then adds a fresh ticker that joins the same sweep.
    std::shared_ptr<Timer> a, b, c;
    std::vector<std::string> frame;
    // name is captured by copy because the parameter is gone once tick returns; frame is shared by
    // reference so that every ticker writes to one list.
    const auto tick = [&](std::string name) { return [&frame, name] { frame.push_back(name); }; };
    a = service->AddTimer(tick("a"), 0.0f, true);
    b = service->AddTimer(
        [&] {
            frame.push_back("b");
            if (Time::frameCount() != 2) return;
            service->DeleteTimer(a);
            // The local b keeps the timer alive while its own callback deletes it and goes on.
            service->DeleteTimer(b);
            service->DeleteTimer(c);
            service->AddTimer(tick("d"), 0.0f, true);
        },
        0.0f, true);
    c = service->AddTimer(tick("c"), 0.0f, true);
    const auto runFrame = [&] {
        frame.clear();
        runner.AdvanceFrames(1);
        return frame;
    };
    EXPECT_EQ(runFrame(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(runFrame(), (std::vector<std::string>{"a", "b", "d"}));
    EXPECT_EQ(runFrame(), (std::vector<std::string>{"d"}));
    EXPECT_EQ(service->TimerCount(), 1);
}

TEST_F(TimerManagerTest, TimersFollowTheScaledClock) {
    int fired = 0, updates = 0;
    service->AddTimer([&] { ++fired; }, 1.0f, false, [&] { ++updates; });
    Time::timeScale(0.0f);
    runner.AdvanceSeconds(3.0f);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(updates, 180);  // a stopped clock stops the timer, not its per-frame callback
    Time::timeScale(0.5f);
    // 1.9 s at half speed moves the clock 0.95 s, short of the 1 s delay; the next 0.2 s brings it
    // to 1.05 s.
    runner.AdvanceSeconds(1.9f);
    EXPECT_EQ(fired, 0);
    runner.AdvanceSeconds(0.2f);
    EXPECT_EQ(fired, 1);
    // The scale is static state, so it is put back to normal.
    Time::timeScale(1.0f);
}

TEST_F(TimerManagerTest, ACallbackThatThrowsIsLoggedAndTheSweepGoesOn) {
    int later = 0;
    service->AddTimer([] { throw std::runtime_error("finish broke"); }, 0.0f);
    service->AddTimer([] {}, 0.0f, true, [] { throw std::runtime_error("update broke"); });
    // Placed behind both throwing timers, so three runs show that each sweep got past them.
    service->AddTimer([&] { ++later; }, 0.0f, true);
    LogCapture log;
    runner.AdvanceFrames(3);
    EXPECT_EQ(later, 3);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "finish broke"));
    EXPECT_EQ(log.Count(LogLevel::Exception),
              1 + 3);  // the one-shot fired once; the broken ticker every frame
}

TEST_F(TimerManagerTest, TheServiceSurvivesSceneLoadsAndASecondCopyRemovesItself) {
    SceneManager::RegisterScene("Other", [](Scene&) {});
    int fired = 0;
    // Still waiting when the scene changes, so its firing shows that pending timers survive the
    // load.
    service->AddTimer([&] { ++fired; }, 0.5f);
    GameObject::Create("Duplicate")->AddComponent<TimerManager>();
    SceneManager::LoadScene("Other");
    runner.AdvanceSeconds(1.0f);
    EXPECT_EQ(TimerManager::Instance(), service);
    EXPECT_EQ(GameObject::Find("Duplicate"), nullptr);
    EXPECT_EQ(fired, 1);
}

}  // namespace
