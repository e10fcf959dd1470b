/*
 * Folds the layers' sample counts into one least common multiple, skipping null and empty layers;
 * with none left it gives 0 seconds.
 */
#include "engine/audio/MusicTrack.h"

#include <numeric>

double MusicTrack::RepeatSeconds() const {
    long long samples = 0;
    for (const AudioClipPtr& layer : layers) {
        const auto length = static_cast<long long>(layer ? layer->samples().size() : 0);
        if (length == 0) continue;
        samples = samples == 0 ? length : std::lcm(samples, length);
    }
    return static_cast<double>(samples) / AudioClip::kSampleRate;
}
