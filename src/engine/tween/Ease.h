#pragma once
// Easing curves: f(0) = 0 and f(1) = 1, the standard curves of their names (Back overshoots by 10%, Elastic
// rings with a period of 0.3, 0.45 for the in-out form). The integer values are the codes level assets store.

enum class Ease {
    Linear = 0,
    QuadIn = 1,
    QuadOut = 2,
    QuadOutIn = 3,  // the quadratic in-out curve, under its stored name
    CubicIn = 4,
    CubicOut = 5,
    CubicInOut = 6,
    QuartIn = 7,
    QuartOut = 8,
    QuartInOut = 9,
    QuintIn = 10,
    QuintOut = 11,
    QuintInOut = 12,
    SineIn = 13,
    SineOut = 14,
    SineInOut = 15,
    CircIn = 16,
    CircOut = 17,
    CircInOut = 18,
    ExpoIn = 19,
    ExpoOut = 20,
    ExpoInOut = 21,
    ElasticIn = 22,
    ElasticOut = 23,
    ElastinInOut = 24,  // the elastic in-out curve, under its stored name
    BackIn = 25,
    BackOut = 26,
    BackInOut = 27,
    BounceIn = 28,
    BounceOut = 29,
    BounceInOut = 30,
};

inline constexpr int kEaseCount = 31;

// The eased progress for t in [0, 1] (t is clamped); exactly 0 at 0 and 1 at 1.
float Evaluate(Ease ease, float t);

// The curve of a stored code; an unknown code is Linear, with a warning.
Ease EaseFromCode(int code);
