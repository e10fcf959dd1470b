#pragma once
// Building blocks for sounds made in code: tones (a few partials, optional FM, glide and vibrato), filtered
// noise bursts, a damped echo, and the finishing pass every clip goes through (no DC, no clicks at the ends,
// a set peak). Oscillators read one shared sine table and envelopes step multiplicatively, so the whole sound
// set renders in milliseconds at start-up.
//
// Loops are rendered "wrapped": whatever rings past the end of the buffer is folded back onto its start, and
// the echo runs twice round the ring, so the loop point is as smooth as any other sample.

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"

struct Envelope {
    float attack = 0.004f;  // linear rise, seconds
    float hold = 0.2f;      // seconds between the end of the rise and the start of the fall
    float release = 0.03f;  // linear fall to silence, seconds
    float decay = 0.0f;     // time constant of an exponential fall from the end of the rise; 0 = none
};

struct Partial {
    float ratio = 1.0f;  // of the fundamental
    float amp = 1.0f;
    float decayScale = 1.0f;  // the envelope's decay, scaled for this partial (upper partials die sooner)
};

struct Tone {
    double start = 0.0;  // seconds into the buffer
    Envelope envelope;
    float freq = 440.0f;
    float freqEnd = 0.0f;  // exponential glide target; 0 = no glide
    float glide = 0.0f;    // seconds the glide takes
    float amp = 0.5f;
    std::vector<Partial> partials;  // empty: the fundamental alone
    float fmRatio = 0.0f;           // modulator frequency / fundamental; 0 = no FM
    float fmIndex = 0.0f;           // peak phase deviation, radians
    float fmDecay = 0.0f;           // time constant of the index's fall; 0 = constant
    float vibratoHz = 0.0f;
    float vibratoCents = 0.0f;
};

enum class NoiseBand { Low, Band, High };

struct NoiseBurst {
    double start = 0.0;
    Envelope envelope;
    float amp = 0.3f;
    float cutoff = 2000.0f;
    float cutoffEnd = 0.0f;  // exponential sweep target over the burst; 0 = fixed
    float resonance = 0.7f;  // filter Q
    NoiseBand band = NoiseBand::Low;
    std::uint32_t seed = 1;
};

class Synth {
public:
    static constexpr int kSampleRate = AudioClip::kSampleRate;

    static std::vector<float> Silence(double seconds);
    static int Samples(double seconds);

    // Adds the sound into the buffer; wrap folds whatever runs past the end back onto the start.
    static void Add(std::vector<float>& buffer, const Tone& tone, bool wrap = false);
    static void Add(std::vector<float>& buffer, const NoiseBurst& noise, bool wrap = false);

    // Adds a rendered sound that starts at the given time; wrap folds what runs past the end onto the start.
    static void Mix(std::vector<float>& buffer, const std::vector<float>& sound, double start, bool wrap = false);

    // A feedback echo whose repeats lose their highs (damping 0..1), mixed in at wet.
    static void Echo(std::vector<float>& buffer, double delaySeconds, float feedback, float wet, float damping,
                     bool wrap = false);

    // For one-shot clips: removes DC, fades both ends over the given times (so the clip starts and ends at
    // zero) and scales the peak to peakDb dBFS.
    static void FinishOneShot(std::vector<float>& buffer, float peakDb, float fadeInSeconds, float fadeOutSeconds);
    // For loops: removes DC and scales the peak to peakDb. The ring is not turned: a loop stays on the sample of
    // the loops it plays with.
    static void FinishLoop(std::vector<float>& buffer, float peakDb);

    // Frequency of a MIDI note number (69 = A4 = 440 Hz).
    static float NoteHz(int midiNote);
};
