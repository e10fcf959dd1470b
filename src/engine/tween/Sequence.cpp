/*
 * Builds a sequence from steps that are each an entry in TweenRunner; a pause is a timed call with
 * no function, and a callback is a call of zero duration.
 */
#include "engine/tween/Sequence.h"

Sequence Sequence::Create() {
    return Sequence(TweenRunner::Create(TweenRunner::Kind::Sequence, nullptr, Vector4(0), 0.0f));
}

Sequence& Sequence::Append(const Tween& tween) {
    TweenRunner::Append(id_, tween.id());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    TweenRunner::Append(id_, TweenRunner::CreateCall(seconds, nullptr, false));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    TweenRunner::Append(id_, TweenRunner::CreateCall(0.0f, std::move(fn), false));
    return *this;
}
