/*
 * Checks the easing curves by evaluating them at chosen times: exact ends, clamping, hand-worked
 * values, and the range a curve covers when sampled densely. It also checks how stored integer
 * codes turn into curves, including codes that name no curve.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/Ease.h"

namespace {

// Starts inside out, with min above max, so the first sample replaces both.
struct Range {
    float min = 1e9f;
    float max = -1e9f;
};

Range Sampled(Ease ease) {
    Range r;
    // Takes 10001 samples, so both t = 0 and t = 1 are included.
    for (int i = 0; i <= 10000; ++i) {
        const float v = Evaluate(ease, static_cast<float>(i) / 10000.0f);
        r.min = std::min(r.min, v);
        r.max = std::max(r.max, v);
    }
    return r;
}

// Compares enum order, so the three Elastic and the three Back curves must each stay contiguous; a
// value inserted between them would count as overshooting too.
bool Overshoots(Ease e) {
    return (e >= Ease::ElasticIn && e <= Ease::ElastinInOut) || (e >= Ease::BackIn && e <= Ease::BackInOut);
}

}  // namespace

// Exact ends for every stored code, and no jump just inside them (a wrong in/out form shows up here).
TEST(Ease, EveryCurveRunsFromZeroToOne) {
    for (int code = 0; code < kEaseCount; ++code) {
        SCOPED_TRACE("code " + std::to_string(code));
        const Ease ease = EaseFromCode(code);
        EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f);
        // Times outside 0 to 1 clamp to the nearer end, and NaN, which fails ordinary comparisons,
        // has to give 0 rather than spread into the result.
        EXPECT_EQ(Evaluate(ease, -3.0f), 0.0f);
        EXPECT_EQ(Evaluate(ease, 7.0f), 1.0f);
        EXPECT_EQ(Evaluate(ease, NAN), 0.0f);
        EXPECT_NEAR(Evaluate(ease, 1e-5f), 0.0f, 0.01f);
        EXPECT_NEAR(Evaluate(ease, 1.0f - 1e-5f), 1.0f, 0.01f);
        // The curves left out here have their extremes checked in BackAndElasticOvershoot.
        if (!Overshoots(ease)) {
            const Range r = Sampled(ease);
            EXPECT_GE(r.min, 0.0f);
            EXPECT_LE(r.max, 1.0f);
        }
    }
}

TEST(Ease, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // An in-out curve squeezes the in form into its first half: CubicInOut at 0.25 is half of 0.5
    // cubed, 0.0625. The out form mirrors the in form, so BounceIn at 0.5 is 1 - 0.765625 =
    // 0.234375.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::QuadIn, 0.5f, 0.25f},
        {Ease::QuadOut, 0.5f, 0.75f},
        {Ease::QuadOutIn, 0.25f, 0.125f},
        {Ease::QuadOutIn, 0.75f, 0.875f},
        {Ease::CubicIn, 0.5f, 0.125f},
        {Ease::CubicOut, 0.5f, 0.875f},
        {Ease::CubicInOut, 0.25f, 0.0625f},
        {Ease::QuartIn, 0.5f, 0.0625f},
        {Ease::QuartOut, 0.5f, 0.9375f},
        {Ease::QuartInOut, 0.75f, 0.96875f},
        {Ease::QuintIn, 0.5f, 0.03125f},
        {Ease::QuintOut, 0.5f, 0.96875f},
        {Ease::QuintInOut, 0.75f, 0.984375f},
        {Ease::SineIn, 0.5f, 0.29289322f},
        {Ease::SineOut, 0.5f, 0.70710678f},
        {Ease::SineInOut, 0.5f, 0.5f},
        {Ease::SineInOut, 0.25f, 0.14644661f},
        {Ease::CircIn, 0.5f, 0.13397460f},
        {Ease::CircOut, 0.5f, 0.86602540f},
        {Ease::CircInOut, 0.25f, 0.06698730f},
        {Ease::ExpoIn, 0.5f, 0.03125f},
        {Ease::ExpoOut, 0.5f, 0.96875f},
        {Ease::ExpoInOut, 0.25f, 0.015625f},
        {Ease::ElasticIn, 0.5f, -0.015625f},
        {Ease::ElasticOut, 0.5f, 1.015625f},
        {Ease::ElasticOut, 0.2f, 1.125f},
        {Ease::ElastinInOut, 0.25f, 0.01196944f},
        {Ease::ElastinInOut, 0.75f, 0.98803056f},
        {Ease::BackIn, 0.5f, -0.0876975f},
        {Ease::BackOut, 0.5f, 1.0876975f},
        {Ease::BackInOut, 0.25f, -0.09968184f},
        {Ease::BackInOut, 0.75f, 1.09968184f},
        {Ease::BounceOut, 0.2f, 0.3025f},
        {Ease::BounceOut, 0.5f, 0.765625f},
        {Ease::BounceOut, 0.8f, 0.94f},
        {Ease::BounceIn, 0.5f, 0.234375f},
        {Ease::BounceInOut, 0.25f, 0.1171875f},
        {Ease::BounceInOut, 0.5f, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 2e-6f)
            << "code " << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(Ease, BackAndElasticOvershoot) {
    struct Case {
        Ease ease;
        float min;
        float max;
    };
    // Back overshoots by 10%; Elastic rings to about 37% (in/out) and 12% (in-out) beyond its ends.
    const Case cases[] = {
        {Ease::BackIn, -0.1000041f, 1.0f},          {Ease::BackOut, 0.0f, 1.1000041f},
        {Ease::BackInOut, -0.1001514f, 1.1001514f}, {Ease::ElasticIn, -0.3730980f, 1.0f},
        {Ease::ElasticOut, 0.0f, 1.3730980f},       {Ease::ElastinInOut, -0.1183479f, 1.1183479f},
    };
    // The tolerance is wider than in KnownValues because a sample may fall slightly beside the
    // true peak.
    for (const Case& c : cases) {
        const Range r = Sampled(c.ease);
        EXPECT_NEAR(r.min, c.min, 1e-3f) << static_cast<int>(c.ease);
        EXPECT_NEAR(r.max, c.max, 1e-3f) << static_cast<int>(c.ease);
    }
}

TEST(Ease, UnknownCodeIsLinearWithAWarning) {
    LogCapture log;
    // Codes are stored as plain numbers, so these pairs pin the numbering; reordering the enum
    // would change the meaning of saved data.
    EXPECT_EQ(EaseFromCode(24), Ease::ElastinInOut);
    EXPECT_EQ(EaseFromCode(30), Ease::BounceInOut);
    // Valid codes must not log, which leaves the two warnings below to 31 and -1 alone.
    EXPECT_EQ(log.entries().size(), 0u);
    EXPECT_EQ(EaseFromCode(31), Ease::Linear);
    EXPECT_EQ(EaseFromCode(-1), Ease::Linear);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.ContainsFragment("31"));
}
