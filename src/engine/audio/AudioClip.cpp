/*
 * Holds a clip's samples and converts them to and from 16-bit PCM. The constructor also builds a
 * table of peaks, which lets PeakFrom answer with one lookup instead of a scan.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name_(std::move(name)), samples_(std::move(samples)) {
    // Rounded up, so a short last block gets an entry: 600 samples make (600 + 255) / 256 = 3
    // blocks.
    peakFromBlock_.resize((samples_.size() + kPeakBlock - 1) / kPeakBlock);
    float peak = 0.0f;
    // Backwards, so the running peak at a block's first sample already covers everything after it.
    for (std::size_t i = samples_.size(); i-- > 0;) {
        // A non-finite sample would poison every mix it takes part in.
        if (!std::isfinite(samples_[i])) samples_[i] = 0.0f;
        peak = std::max(peak, std::abs(samples_[i]));
        if (i % kPeakBlock == 0) peakFromBlock_[i / kPeakBlock] = peak;
    }
}

float AudioClip::PeakFrom(double seconds) const {
    if (peakFromBlock_.empty()) return 0.0f;
    const double block = std::max(0.0, seconds) * kSampleRate / kPeakBlock;
    // The whole block counts, so the result is never below the true peak: 0.01 s is sample 441, or
    // 1.72 blocks, and reads entry 1, which starts at sample 256.
    return block < peakFromBlock_.size() ? peakFromBlock_[static_cast<std::size_t>(block)] : 0.0f;
}

std::shared_ptr<AudioClip> AudioClip::FromPcm16(std::string name, std::span<const std::int16_t> pcm) {
    std::vector<float> samples(pcm.size());
    std::transform(pcm.begin(), pcm.end(), samples.begin(), [](std::int16_t s) { return s / 32768.0f; });
    return std::make_shared<AudioClip>(std::move(name), std::move(samples));
}

std::vector<std::int16_t> AudioClip::ToPcm16() const {
    std::vector<std::int16_t> pcm(samples_.size());
    std::transform(samples_.begin(), samples_.end(), pcm.begin(), [](float s) {
        return static_cast<std::int16_t>(std::clamp(std::lrint(s * 32767.0f), -32768L, 32767L));
    });
    return pcm;
}
