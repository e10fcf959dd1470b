#pragma once
// A piece of background music made of layers that loop together from the same sample: a harmony bed and a
// melody of another length. The lengths are co-prime in bars, so the mix comes round to where it began only
// after their least common multiple: a minute and more of music for the memory of two short loops.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

struct MusicTrack {
    std::string name;
    std::vector<AudioClipPtr> layers;

    // Seconds until the mix repeats: the least common multiple of the layers' lengths in samples.
    double RepeatSeconds() const;
};

using MusicTrackPtr = std::shared_ptr<const MusicTrack>;
