/*
 * Checks keyframe animation and particle simulation by stepping them through exact amounts of time
 * and reading back transforms, current clip names and particle counts. The animator tests share
 * one obstacle with a one-shot clip and a looping clip, driven both by runner frames and by direct
 * Advance calls. The particle tests start from a settings struct with fixed lifetimes, so the
 * number of living particles at a given moment can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"

namespace {

constexpr float kFrame = HeadlessRunner::kFrameSeconds;

// An obstacle with a lid that swings open when hit from the front, and a slow idle bob of the whole body.
struct Obstacle {
    // The clips address their targets by path from this object, which also carries the animator.
    GameObject* root;
    Transform* lid;
    Animator* animator;
    // Counts how often the event inside the Hit clip has fired.
    int opened = 0;

    Obstacle() {
        root = GameObject::Create("Mail Box");
        GameObject* body = GameObject::Create("body", &root->transform());
        lid = &GameObject::Create("lid", &body->transform())->transform();

        auto hit = std::make_shared<AnimationClip>();
        hit->name = "Hit";
        hit->length = 0.5f;
        // The path is relative to the animator's object. The lid turns from 0 to -60 degrees at
        // 0.25 s and is back at 0 when the clip ends at 0.5 s.
        hit->tracks.push_back({"body/lid",
                               AnimatedProperty::LocalEulerAngles,
                               {{0.0f, {0, 0, 0}}, {0.25f, {-60, 0, 0}}, {0.5f, {0, 0, 0}}}});
        // The event keeps a pointer to this struct, so the obstacle must stay at its address for
        // as long as the clip can play; a copy would still count into the original.
        hit->events.push_back({0.25f, [this](GameObject&) { ++opened; }});
        auto idle = std::make_shared<AnimationClip>();
        idle->name = "Idle";
        idle->length = 2.0f;
        idle->loop = true;
        idle->tracks.push_back({"body",
                                AnimatedProperty::LocalPosition,
                                {{0.0f, {0, 0, 0}}, {1.0f, {0, 0.1f, 0}}, {2.0f, {0, 0, 0}}}});
        animator = root->AddComponent<Animator>();
        animator->AddClip(hit);
        animator->AddClip(idle);
        animator->BindTrigger("Collided Trigger", "Hit");
        animator->defaultClip("Idle");
    }
};

TEST(Animator, TriggerPlaysItsClipThenTheDefaultClipReturns) {
    HeadlessRunner runner;
    Obstacle box;
    // The default clip is checked after a frame has run, with no explicit Play.
    runner.AdvanceFrames(1);
    EXPECT_EQ(box.animator->currentClip(), "Idle");

    static const int trigger = Animator::StringToHash("Collided Trigger");
    box.animator->SetTrigger(trigger);
    EXPECT_EQ(box.animator->currentClip(), "Hit");
    box.animator->Advance(0.125f);
    // The lid stands at -30 degrees, which reads back as 330.
    EXPECT_NEAR(box.lid->localEulerAngles().x, 330.0f, 0.01f);  // half way to -60
    EXPECT_EQ(box.opened, 0);
    box.animator->Advance(0.125f);
    EXPECT_EQ(box.opened, 1) << "the event at 0.25 s fires once it is reached";
    // This reaches 0.55 s, past the clip's 0.5 s length, so one step has to settle the last key,
    // leave the event count alone and hand over to Idle.
    box.animator->Advance(0.3f);
    EXPECT_NEAR(box.lid->localEulerAngles().x, 0.0f, 0.01f) << "the clip ends on its last key";
    EXPECT_EQ(box.opened, 1);
    EXPECT_EQ(box.animator->currentClip(), "Idle");
}

TEST(Animator, LoopingClipWrapsAndUnknownNamesAreLoggedWithoutEffect) {
    HeadlessRunner runner;
    Obstacle box;
    runner.AdvanceFrames(1);
    Transform& body = *box.root->transform().Find("body");
    // The runner has already played one frame, so subtracting it makes the total exactly 2.5 s.
    // The 2 s loop wraps that to 0.5 s, half way to the key at height 0.1.
    box.animator->Advance(2.5f - kFrame);  // half a second into the second lap
    EXPECT_NEAR(body.localPosition().y, 0.05f, 1e-4f);

    LogCapture log;
    // No clip is bound to this trigger and none is called Explode, so each call logs one warning
    // and Idle stays current.
    box.animator->SetTrigger("Collided 90 Degrees Trigger");
    box.animator->Play("Explode");
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_EQ(box.animator->currentClip(), "Idle");
}

// Times outside the keys hold the nearest key's value. Between them 1.25 s is a quarter of the way
// from 1 to 3, giving 1.5; smoothing starts slower, so it lies below that, yet meets the straight
// line again at the midpoint.
TEST(AnimationClip, SampleClampsAndEasesBetweenKeys) {
    AnimationTrack track{"", AnimatedProperty::LocalScale, {{1.0f, {1, 1, 1}}, {2.0f, {3, 1, 1}}}};
    EXPECT_EQ(AnimationClip::Sample(track, 0.0f).x, 1.0f);
    EXPECT_EQ(AnimationClip::Sample(track, 5.0f).x, 3.0f);
    EXPECT_NEAR(AnimationClip::Sample(track, 1.25f).x, 1.5f, 1e-5f);
    track.smooth = true;
    EXPECT_LT(AnimationClip::Sample(track, 1.25f).x, 1.5f);
    EXPECT_NEAR(AnimationClip::Sample(track, 1.5f).x, 2.0f, 1e-5f);
}

ParticleSettings Sparks() {
    ParticleSettings s;
    s.duration = 0.5f;
    // Equal bounds leave no random spread, so a whole burst dies at the same moment.
    s.lifetime = {0.4f, 0.4f};
    s.bursts = {{0.0f, 12}, {0.2f, 6}};
    return s;
}

TEST(ParticleSystem, BurstsFireOnTimeAndParticlesDieAtTheEndOfTheirLife) {
    HeadlessRunner runner;
    auto* sparks = GameObject::Create("Sparks")->AddComponent<ParticleSystem>(Sparks());
    EXPECT_FALSE(sparks->isPlaying());
    sparks->Play();
    EXPECT_EQ(sparks->particleCount(), 12) << "a burst at 0 s fires on Play";
    sparks->Simulate(0.1f);
    EXPECT_EQ(sparks->particleCount(), 12);
    // The clock reaches 0.2 s, where the second burst adds 6 to the 12 still alive.
    sparks->Simulate(0.1f);
    EXPECT_EQ(sparks->particleCount(), 18);
    sparks->Simulate(0.25f);  // 0.45 s: the first burst has died
    EXPECT_EQ(sparks->particleCount(), 6);
    EXPECT_TRUE(sparks->isPlaying());
    // At 0.65 s both the 0.5 s duration and the second burst, which dies at 0.6 s, are over.
    sparks->Simulate(0.2f);
    EXPECT_EQ(sparks->particleCount(), 0);
    EXPECT_FALSE(sparks->isPlaying()) << "a finished non-looping system stops by itself";

    // Playing again while sparks still fly gives the new hit its own burst.
    sparks->Play();
    // Only 0.1 s passes, so the 12 old sparks are still alive when Play fires the burst at 0 s
    // again, making 24.
    sparks->Simulate(0.1f);
    sparks->Play();
    EXPECT_EQ(sparks->particleCount(), 24);
}

TEST(ParticleSystem, ContinuousEmissionStopsOnStopAndRespectsTheCap) {
    HeadlessRunner runner;
    ParticleSettings s;
    s.loop = true;
    s.rateOverTime = 100.0f;
    s.lifetime = {10.0f, 10.0f};
    s.maxParticles = 30;
    auto* exhaust = GameObject::Create("Exhaust")->AddComponent<ParticleSystem>(s);
    exhaust->Play();
    exhaust->Simulate(0.1f);
    EXPECT_EQ(exhaust->particleCount(), 10);
    // Another second would bring 100 more particles, and none dies within its 10 s life, so only
    // the cap holds the count at 30.
    exhaust->Simulate(1.0f);
    EXPECT_EQ(exhaust->particleCount(), 30);
    exhaust->Stop();
    EXPECT_FALSE(exhaust->isPlaying());
    // Stop ends emission and Clear removes the living particles, so a zero count a second later
    // shows that nothing new was emitted.
    exhaust->Clear();
    exhaust->Simulate(1.0f);
    EXPECT_EQ(exhaust->particleCount(), 0);

    // The frame advances the simulation on the scaled clock; deactivating clears the particles.
    exhaust->Play();
    runner.AdvanceFrames(6);
    EXPECT_EQ(exhaust->particleCount(), 10);
    exhaust->gameObject().SetActive(false);
    EXPECT_EQ(exhaust->particleCount(), 0);
}

TEST(ParticleSystem, WorldSpaceParticlesStartWhereTheSystemStandsAndFlyAlongItsAxis) {
    HeadlessRunner runner;
    ParticleSettings s = Sparks();
    // With no spread, radius or gravity and one fixed speed, each particle moves 2 * 0.1 = 0.2
    // units along the axis, from x = 5 to 5.2.
    s.shapeAngle = 0.0f;
    s.shapeRadius = 0.0f;
    s.gravity = Vector3(0.0f);
    s.speed = {2.0f, 2.0f};
    GameObject* object = GameObject::Create("Puff");
    object->transform().position({5, 1, 0});
    object->transform().eulerAngles({0, 90, 0});  // +z turns to +x
    auto* puff = object->AddComponent<ParticleSystem>(s);
    puff->Play();
    puff->Simulate(0.1f);
    for (const auto& p : puff->particles()) EXPECT_LT(glm::distance(p.position, Vector3(5.2f, 1, 0)), 1e-4f);
}

}  // namespace
