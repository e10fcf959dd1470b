/*
 * Keeps the books for a fixed set of voices and plays nothing itself. The caller says which voices
 * are busy, asks Choose for a slot, and writes the outcome back through Started or Merged. Those
 * records feed Reach, from which Headroom and MakeRoom work out how much level is taken. The busy
 * list needs an entry for every voice, and a voice marked busy must have been through Started,
 * because Reach follows its clip pointer.
 */
#include "engine/audio/VoicePool.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"

VoicePool::Choice VoicePool::Choose(const AudioClip& clip, double now, const std::vector<bool>& busy) const {
    int oldestOfClip = -1, oldest = -1, free = -1, sameClip = 0;
    // A negative b means no candidate yet; the strict comparison leaves ties with the lower index.
    const auto older = [&](int a, int b) { return b < 0 || voices_[a].start < voices_[b].start; };
    for (int i = 0; i < size(); ++i) {
        if (!busy[i]) {
            if (free < 0) free = i;
            continue;
        }
        if (voices_[i].clip == &clip) {
            // A clock that went back (a fresh engine) cannot merge with what it never started.
            const double age = now - voices_[i].start;
            // Returns at once, so a merge wins even when a free voice was already found.
            if (age >= 0.0 && age < kMergeSeconds) return {i, true};
            ++sameClip;
            if (older(i, oldestOfClip)) oldestOfClip = i;
        }
        if (older(i, oldest)) oldest = i;
    }
    // Tested before the free voice, so a clip at its limit restarts its own oldest voice even
    // while others are idle.
    if (sameClip >= kMaxVoicesPerClip) return {oldestOfClip, false};
    return {free >= 0 ? free : oldest, false};
}

float VoicePool::Reach(int voice, double now) const {
    const Voice& v = voices_[voice];
    // Elapsed time times pitch is the position in the clip: 0.5 s at pitch 2 is 1 s in.
    return v.clip->PeakFrom((now - v.start) * v.pitch);
}

float VoicePool::Headroom(double now, const std::vector<bool>& busy, int except) const {
    float reach = 0.0f;
    for (int i = 0; i < size(); ++i)
        if (i != except && busy[i]) reach += voices_[i].gain * Reach(i, now);
    return std::max(0.0f, 1.0f - reach);
}

std::vector<int> VoicePool::MakeRoom(float amount, double now, const std::vector<bool>& busy, int except) {
    std::vector<int> order;
    for (int i = 0; i < size(); ++i)
        if (i != except && busy[i] && voices_[i].gain > 0.0f) order.push_back(i);
    std::sort(order.begin(), order.end(), [&](int a, int b) { return voices_[a].start < voices_[b].start; });
    std::vector<int> changed;
    for (int i : order) {
        if (amount <= 0.0f) break;
        Voice& v = voices_[i];
        const float peak = Reach(i, now);
        if (peak <= 0.0f) continue;
        const float cut = std::min(v.gain * peak, amount);
        // Dividing by the peak turns a cut in level into a cut in gain: gain 0.8, peak 0.5 and
        // amount 0.1 give 0.8 - 0.2 = 0.6, and the share shrinks by the same 0.75.
        const float gain = std::max(0.0f, v.gain - cut / peak);
        v.share *= gain / v.gain;
        v.gain = gain;
        amount -= cut;
        changed.push_back(i);
    }
    return changed;
}

void VoicePool::Started(int voice, const AudioClip& clip, double now, float pitch, float volume, float share,
                        float gain) {
    // Only the clip's address is kept, so the clip must outlive its use here.
    voices_[voice] = {&clip, now, pitch, volume, share, gain};
}

void VoicePool::Merged(int voice, float volume, float share, float gain) {
    Voice& v = voices_[voice];
    v.volume = volume;
    v.share = share;
    v.gain = gain;
}
