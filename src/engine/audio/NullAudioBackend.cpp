/*
 * Logs sounds and music as they start, and keeps Spans saying which stretch of a clip a voice
 * carried and when. A new sound closes the voice's span and appends another; a new gain splits the
 * span, so Mix can rebuild the sound with the gain of each moment. voices_ counts spans from the
 * first ever appended, and Current turns that count into a place in the deque.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Time.h"

namespace {

double Now() { return Time::unscaledTimeAsDouble(); }
constexpr double kOpen = std::numeric_limits<double>::infinity();

}  // namespace

// A higher pitch uses the clip up faster: from offset 1 s of a 3 s clip at pitch 2, a span started
// at 10 s ends at 11 s, unless stop comes first.
double NullAudioBackend::Span::End() const { return std::min(stop, start + (clip->length() - offset) / pitch); }

NullAudioBackend::NullAudioBackend(int voices) : voices_(voices, -1) {}

NullAudioBackend::Span* NullAudioBackend::Current(int voice) {
    const int index = voices_[voice];
    // The span may have been dropped from the front: after 3 drops, index 5 is found at spans_[2]
    // and index 2 is gone.
    if (index < 0 || static_cast<std::size_t>(index) < spansDropped_) return nullptr;
    return &spans_[index - spansDropped_];
}

void NullAudioBackend::Close(int voice) {
    if (Span* span = Current(voice)) span->stop = std::min(span->stop, std::max(span->start, Now()));
}

bool NullAudioBackend::VoicePlaying(int voice) {
    const Span* span = Current(voice);
    const double now = Now();
    return span && now >= span->start && now < span->End();
}

void NullAudioBackend::Append(int voice, Span span) {
    if (spans_.size() == kMaxRecords) {
        spans_.pop_front();
        ++spansDropped_;
    }
    spans_.push_back(std::move(span));
    voices_[voice] = static_cast<int>(spansDropped_ + spans_.size() - 1);
}

void NullAudioBackend::StartVoice(int voice, const VoicePlay& play) {
    // Must come before Append, which points the voice at the new span; the old one would stay open
    // and Mix would sound both.
    Close(voice);
    Append(voice, {play.clip, Now(), kOpen, 0.0, play.gain, play.pitch});
    Record(play, false);
}

void NullAudioBackend::MergeVoice(int voice, const VoicePlay& play) {
    SetVoiceGain(voice, play.gain);
    Record(play, true);
}

void NullAudioBackend::SetVoiceGain(int voice, float gain) {
    Span* span = Current(voice);
    const double now = Now();
    if (!span || span->gain == gain || now >= span->End()) return;
    span->stop = std::max(span->start, now);
    // Copied before Append, which may drop the front span and leave the pointer dangling. The copy
    // goes on where the old stretch stopped: 0.5 s at pitch 2 moves the offset by 1 s.
    Span next = *span;
    next.offset += (next.stop - next.start) * next.pitch;
    next.start = next.stop;
    next.stop = kOpen;
    next.gain = gain;
    Append(voice, std::move(next));
}

void NullAudioBackend::StopVoice(int voice) {
    Close(voice);
    voices_[voice] = -1;
}

void NullAudioBackend::StartMusic(const MusicTrackPtr& track, float gain) {
    music_ = track;
    musicGain_ = gain;
    played_.push_back({track->name, 1.0f, 1.0f, gain, true, false, Now()});
}

void NullAudioBackend::Record(const VoicePlay& play, bool merged) {
    if (played_.size() == kMaxRecords) played_.pop_front();
    played_.push_back({play.clip->name(), play.volume, play.pitch, play.gain, false, merged, Now()});
}

int NullAudioBackend::CountPlayed(std::string_view clip) const {
    return static_cast<int>(std::count_if(played_.begin(), played_.end(),
                                          [&](const PlayedSound& p) { return !p.music && p.clip == clip; }));
}

int NullAudioBackend::VoicesPlaying(std::string_view clip) {
    int playing = 0;
    for (int v = 0; v < voiceCount(); ++v)
        if (VoicePlaying(v) && Current(v)->clip->name() == clip) ++playing;
    return playing;
}

std::vector<float> NullAudioBackend::Mix(double from, double to) const {
    const double rate = AudioClip::kSampleRate;
    std::vector<float> out(static_cast<std::size_t>(std::max(0.0, std::ceil((to - from) * rate))), 0.0f);
    for (const Span& span : spans_) {
        const double begin = std::max(from, span.start), end = std::min(to, span.End());
        const auto& samples = span.clip->samples();
        for (auto n = static_cast<std::size_t>(std::ceil((begin - from) * rate)); n < out.size(); ++n) {
            const double t = from + n / rate;
            // The end is exclusive and the start inclusive, so a sample on the seam of a split
            // span is added once.
            if (t >= end) break;
            // Linear interpolation, as a device resamples a pitched voice.
            const double at = (span.offset + (t - span.start) * span.pitch) * rate;
            const auto i = static_cast<std::size_t>(at);
            if (i + 1 >= samples.size()) break;
            const float frac = static_cast<float>(at - static_cast<double>(i));
            out[n] += span.gain * (samples[i] + frac * (samples[i + 1] - samples[i]));
        }
    }
    return out;
}
