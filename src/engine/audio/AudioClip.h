#pragma once
// A sound held in memory: mono PCM at 44.1 kHz, kept as floats in [-1, 1] and handed to the device as 16-bit.
// Clips are shared (std::shared_ptr) because a playing voice keeps its clip alive until it is done with it.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class AudioClip {
public:
    static constexpr int kSampleRate = 44100;

    AudioClip(std::string name, std::vector<float> samples);
    // 16-bit samples, as a device or a WAV file holds them.
    static std::shared_ptr<AudioClip> FromPcm16(std::string name, std::span<const std::int16_t> pcm);

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const { return samples_; }
    int sampleRate() const { return kSampleRate; }
    // Seconds at pitch 1.
    float length() const { return static_cast<float>(samples_.size()) / kSampleRate; }

    float peak() const { return PeakFrom(0.0); }
    // The loudest sample from this many seconds in (at pitch 1) to the end; 0 past the end. The player adds
    // these up over its voices to keep the mix from clipping.
    float PeakFrom(double seconds) const;

    // Rounded to the nearest step and clamped to the 16-bit range.
    std::vector<std::int16_t> ToPcm16() const;

private:
    static constexpr int kPeakBlock = 256;

    std::string name_;
    std::vector<float> samples_;
    // Loudest sample from the start of each block of kPeakBlock samples to the end of the clip.
    std::vector<float> peakFromBlock_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;
