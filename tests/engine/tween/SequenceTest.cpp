/*
 * Checks that a sequence plays tweens, intervals, callbacks and nested sequences one after
 * another. Frames of known length advance the shared tween runner, and callbacks append to a
 * trace, so both order and timing can be compared. Further cases cover killing, a target destroyed
 * midway, and steps that may not be appended or killed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"

namespace {

using Trace = std::vector<std::string>;

// Tolerance for positions read in the middle of a move; finished moves are compared exactly.
constexpr float kNear = 1e-4f;

}  // namespace

TEST_F(TweenTest, SequenceRunsItsStepsInOrder) {
    GameObject* label = GameObject::Create("label");
    Trace trace;
    // The returned callback refers to the trace and keeps only the text pointer, so the trace must
    // outlive the sequence and the text should be a literal.
    const auto mark = [&](const char* what) { return [&trace, what] { trace.push_back(what); }; };
    Sequence::Create()
        .Append(Tween::Move(label->transform(), Vector3(1, 0, 0), 0.25f).OnComplete(mark("move x")))
        .AppendInterval(0.25f)
        .AppendCallback(mark("callback"))
        // Reads its start when its turn comes, so it starts from x = 1.
        .Append(Tween::Move(label->transform(), Vector3(1, 1, 0), 0.25f).OnComplete(mark("move y")))
        .OnComplete(mark("done"));

    // The first move ends at 0.25 s and the remaining 0.05 s goes into the interval.
    Frame(0.3f);
    EXPECT_EQ(trace, Trace{"move x"});
    EXPECT_EQ(label->transform().position(), Vector3(1, 0, 0));
    Frame(0.3f);  // the interval ends at 0.5 s; the second move already has 0.1 s of its 0.25
    EXPECT_EQ(trace, (Trace{"move x", "callback"}));
    EXPECT_NEAR(label->transform().position().x, 1.0f, kNear);
    EXPECT_NEAR(label->transform().position().y, 0.4f, kNear);
    // The clock reaches 0.9 s, past the sequence's total of 0.75 s, so the last move and the
    // sequence complete in the same frame.
    Frame(0.3f);
    EXPECT_EQ(trace, (Trace{"move x", "callback", "move y", "done"}));
    EXPECT_EQ(label->transform().position(), Vector3(1, 1, 0));
    // Extra frames show that no callback runs twice.
    Frames(5, 0.3f);
    EXPECT_EQ(trace.size(), 4u);
    EXPECT_EQ(TweenRunner::ActiveCount(), 0);
}

TEST_F(TweenTest, SequenceDelayAndNestedSequence) {
    Trace trace;
    Sequence inner = Sequence::Create().AppendInterval(0.5f).AppendCallback([&] { trace.push_back("inner"); });
    Sequence::Create()
        .SetDelay(0.5f)
        .AppendCallback([&] { trace.push_back("outer"); })
        .Append(inner)
        .AppendCallback([&] { trace.push_back("after"); });
    Frame(0.25f);
    EXPECT_TRUE(trace.empty());
    // The delay ends exactly at 0.5 s and the first callback runs in that same frame; the nested
    // interval then lasts until 1.0 s.
    Frame(0.25f);
    EXPECT_EQ(trace, Trace{"outer"});
    Frames(2, 0.25f);
    EXPECT_EQ(trace, (Trace{"outer", "inner", "after"}));
}

TEST_F(TweenTest, SequenceKilledWithCompletionRunsTheRestInOrder) {
    GameObject* panel = GameObject::Create("panel");
    Trace trace;
    Sequence sequence = Sequence::Create()
                            .AppendInterval(1.0f)
                            .Append(Tween::Scale(panel->transform(), 0.5f, 1.0f))
                            .AppendCallback([&] { trace.push_back("callback"); })
                            .Append(Tween::LocalMove(panel->transform(), Vector3(0, 3, 0), 1.0f))
                            .OnComplete([&] { trace.push_back("done"); });
    Frame(0.25f);
    // Only 0.25 s of the opening interval has passed. Killing with completion puts both tweens at
    // their end values and runs the callbacks in order, without waiting.
    sequence.Kill(true);
    EXPECT_EQ(trace, (Trace{"callback", "done"}));
    EXPECT_EQ(panel->transform().localScale(), Vector3(0.5f));
    EXPECT_EQ(panel->transform().localPosition(), Vector3(0, 3, 0));
    Frames(10, 0.25f);
    EXPECT_EQ(trace.size(), 2u);

    Trace stopped;
    Sequence other = Sequence::Create().AppendInterval(0.5f).AppendCallback([&] { stopped.push_back("x"); });
    // A plain kill drops the remaining steps, so the callback never runs.
    other.Kill();
    Frames(4, 0.25f);
    EXPECT_TRUE(stopped.empty());
}

TEST_F(TweenTest, SequenceStepWithADeadTargetIsSkipped) {
    GameObject* doomed = GameObject::Create("doomed");
    GameObject* kept = GameObject::Create("kept");
    Trace trace;
    Sequence::Create()
        .Append(Tween::Move(doomed->transform(), Vector3(5, 0, 0), 1.0f).OnComplete([&] {
            trace.push_back("doomed");
        }))
        .Append(Tween::Move(kept->transform(), Vector3(1, 0, 0), 0.5f))
        .OnComplete([&] { trace.push_back("done"); });
    Frame(0.25f);
    Destroy(doomed);
    // The clock ends at 1.25 s. Had the dead step kept its full 1 s, the second move would be only
    // half done, so reaching the target shows the rest of that step was skipped.
    Frames(4, 0.25f);
    EXPECT_EQ(trace, Trace{"done"});
    EXPECT_EQ(kept->transform().position(), Vector3(1, 0, 0));
}

TEST_F(TweenTest, OnlyTweensThatHaveNotRunCanBeAppended) {
    GameObject* car = GameObject::Create("car");
    Tween running = Tween::Move(car->transform(), Vector3(1, 0, 0), 1.0f);
    Frame(0.25f);
    LogCapture log;
    // The tween has already run for a frame, so it is refused with a warning and the sequence
    // stays empty.
    Sequence sequence = Sequence::Create().Append(running);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    Frame(0.25f);
    EXPECT_NEAR(car->transform().position().x, 0.5f, kNear);  // still running on its own
    EXPECT_FALSE(sequence.IsActive());                        // an empty sequence ends at its first step

    // A step cannot be killed on its own, and a finished sequence takes no more steps (they do not run
    // alone).
    Trace trace;
    Tween step = Tween::Scale(car->transform(), 2.0f, 1.0f);
    Sequence live = Sequence::Create().Append(step);
    // The sequence now controls this tween, so the kill is refused with a second warning and the
    // scaling still reaches 2.
    step.Kill();
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(step.IsActive());
    sequence.AppendCallback([&] { trace.push_back("orphan"); });
    // Two seconds are enough for the 1 s scaling to finish and for the orphan callback to show
    // itself if it had been accepted.
    Frames(8, 0.25f);
    EXPECT_TRUE(trace.empty());
    EXPECT_FALSE(live.IsActive());
    EXPECT_EQ(car->transform().localScale(), Vector3(2.0f));
}
