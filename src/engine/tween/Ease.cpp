/*
 * Turns linear progress into eased progress. Evaluate settles the ends and hands the open range
 * between 0 and 1 to Curve, which picks a base curve and, where needed, wraps it in Out or InOut.
 * The base curves rely on that range and need not be exact at its ends. EaseFromCode separately
 * turns stored numbers into curves.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;             // overshoot of 10% for BackIn and BackOut
// InOut halves the curve's height, so the in curve must dip by about 0.2 for 0.1 to remain.
constexpr float kBackInOut = kBack * 1.525f;  // the same 10% for the in-out form
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticInOutPeriod = 0.45f;

// The in/out/in-out forms are built from the "in" curve: out(t) = 1 - in(1 - t), in-out joins the two halves.
template <typename In>
float Out(In in, float t) {
    return 1.0f - in(1.0f - t);
}

// The second half plays the in curve backwards from the end. With quad, t = 0.75 gives 1 - 0.5 *
// 0.5 * 0.5 = 0.875, and both halves meet at 0.5.
template <typename In>
float InOut(In in, float t) {
    return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}

float Power(float t, int n) {
    float r = t;
    for (int i = 1; i < n; ++i) r *= t;
    return r;
}

float SineIn(float t) { return 1.0f - std::cos(t * kPi * 0.5f); }
// Past t = 1 the root would be of a negative number and give NaN; Evaluate and InOut keep t in
// range.
float CircIn(float t) { return 1.0f - std::sqrt(1.0f - t * t); }
// At t = 0 this is 2^-10, about 0.001, which the exact start in Evaluate hides.
float ExpoIn(float t) { return std::exp2(10.0f * t - 10.0f); }
// Negative while t is below s / (s + 1), about 0.63 for kBack: the pull back before the move.
float BackIn(float t, float s) { return t * t * ((s + 1.0f) * t - s); }

// Amplitude 1; the quarter-period shift makes the curve reach exactly 1 at t = 1.
float ElasticIn(float t, float period) {
    const float shift = period / 4.0f;
    return -std::exp2(10.0f * (t - 1.0f)) * std::sin((t - 1.0f - shift) * 2.0f * kPi / period);
}

// Four arcs of one parabola, each meeting the next at 1. The subtracted offset centres an arc and
// the added constant is its lowest point: t = 0.5 falls in the second arc, 0.5 - 1.5 / 2.75 is
// about -0.045, and the result is about 0.766.
float BounceOut(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float BounceIn(float t) { return 1.0f - BounceOut(1.0f - t); }

float Curve(Ease ease, float t) {
    const auto quad = [](float x) { return x * x; };
    const auto cubic = [](float x) { return Power(x, 3); };
    const auto quart = [](float x) { return Power(x, 4); };
    const auto quint = [](float x) { return Power(x, 5); };
    // These lambdas fix the extra parameter, since Out and InOut call their curve with t alone.
    const auto back = [](float x) { return BackIn(x, kBack); };
    const auto backInOut = [](float x) { return BackIn(x, kBackInOut); };
    const auto elastic = [](float x) { return ElasticIn(x, kElasticPeriod); };
    const auto elasticInOut = [](float x) { return ElasticIn(x, kElasticInOutPeriod); };
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::QuadIn:
            return quad(t);
        case Ease::QuadOut:
            return Out(quad, t);
        case Ease::QuadOutIn:
            return InOut(quad, t);
        case Ease::CubicIn:
            return cubic(t);
        case Ease::CubicOut:
            return Out(cubic, t);
        case Ease::CubicInOut:
            return InOut(cubic, t);
        case Ease::QuartIn:
            return quart(t);
        case Ease::QuartOut:
            return Out(quart, t);
        case Ease::QuartInOut:
            return InOut(quart, t);
        case Ease::QuintIn:
            return quint(t);
        case Ease::QuintOut:
            return Out(quint, t);
        case Ease::QuintInOut:
            return InOut(quint, t);
        case Ease::SineIn:
            return SineIn(t);
        case Ease::SineOut:
            return Out(SineIn, t);
        case Ease::SineInOut:
            return InOut(SineIn, t);
        case Ease::CircIn:
            return CircIn(t);
        case Ease::CircOut:
            return Out(CircIn, t);
        case Ease::CircInOut:
            return InOut(CircIn, t);
        case Ease::ExpoIn:
            return ExpoIn(t);
        case Ease::ExpoOut:
            return Out(ExpoIn, t);
        case Ease::ExpoInOut:
            return InOut(ExpoIn, t);
        case Ease::ElasticIn:
            return elastic(t);
        case Ease::ElasticOut:
            return Out(elastic, t);
        case Ease::ElastinInOut:
            return InOut(elasticInOut, t);
        case Ease::BackIn:
            return back(t);
        case Ease::BackOut:
            return Out(back, t);
        case Ease::BackInOut:
            return InOut(backInOut, t);
        case Ease::BounceIn:
            return BounceIn(t);
        case Ease::BounceOut:
            return BounceOut(t);
        case Ease::BounceInOut:
            return InOut(BounceIn, t);
    }
    // Reached only by a value that is no enumerator, which then eases linearly.
    return t;
}

}  // namespace

// The negated first test also catches NaN, which gives 0.
float Evaluate(Ease ease, float t) {
    // Exact ends, so a finished tween lands on its end value and a curve's rounding never shows there.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return Curve(ease, t);
}

Ease EaseFromCode(int code) {
    // The enumerators run from 0 to 30 without gaps, so a code in this range always names a curve.
    if (code >= 0 && code < kEaseCount) return static_cast<Ease>(code);
    Log::Warning("Tween: unknown easing code " + std::to_string(code) + "; using Linear");
    return Ease::Linear;
}
