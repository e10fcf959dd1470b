#pragma once
// A sequence runs its steps one after another: tweens (each with its own delay, easing and completion),
// pauses and calls. Time left over when a step ends flows into the next, so a sequence keeps its total length
// whatever the frame times. Each tween reads its start value when its turn comes.
//
//   Sequence::Create().AppendInterval(0.2f * i).Append(Tween::To<float>(label, get, set, x, 0.3f));
//   Sequence::Create().AppendInterval(0.2f).AppendCallback([=] { SwapChildren(); }).Append(Tween::Move(...));
//
// The sequence decides how its steps advance (SetUpdate on a step is ignored) and a step is controlled
// through the sequence only. A step whose target died is skipped without its completion; the sequence goes
// on.

#include <functional>

#include "engine/tween/Tween.h"

class Sequence : public TweenControls<Sequence> {
public:
    // An inert handle.
    Sequence() = default;
    static Sequence Create();

    // Takes a tween that has not started running on its own (one made in the same statement); a nested
    // sequence is appended as a Tween.
    Sequence& Append(const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);

    operator Tween() const { return Tween(id_); }

private:
    explicit Sequence(TweenId id) : TweenControls(id) {}
};
