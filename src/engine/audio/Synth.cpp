#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstring>
#include <numbers>
#include <optional>

namespace {

// Oscillators keep their phase as a 32-bit fraction of a cycle, so it wraps for free; the top bits index the
// table and the rest interpolate.
constexpr int kTableBits = 12;
constexpr int kTableSize = 1 << kTableBits;
constexpr int kFractionBits = 32 - kTableBits;
constexpr float kFractionScale = 1.0f / (1 << kFractionBits);
constexpr double kCycle = 4294967296.0;  // one cycle of phase
constexpr float kNyquistGuard = 0.45f * Synth::kSampleRate;

const std::array<float, kTableSize + 1>& SineTable() {
    static const auto table = [] {
        std::array<float, kTableSize + 1> t{};
        for (int i = 0; i <= kTableSize; ++i)
            t[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kTableSize));
        return t;
    }();
    return table;
}

inline float Sine(const float* table, std::uint32_t phase) {
    const std::uint32_t i = phase >> kFractionBits;
    const float frac = static_cast<float>(phase & ((1u << kFractionBits) - 1)) * kFractionScale;
    return table[i] + frac * (table[i + 1] - table[i]);
}

inline std::uint32_t PhaseStep(double hz) { return static_cast<std::uint32_t>(hz / Synth::kSampleRate * kCycle); }

// Per-sample decay factor for a time constant in seconds; 1 when there is no decay.
float DecayFactor(float timeConstant) {
    return timeConstant > 0 ? static_cast<float>(std::exp(-1.0 / (timeConstant * Synth::kSampleRate))) : 1.0f;
}

// The linear rise, flat hold and linear fall of an envelope, in samples.
struct Shape {
    int attack, hold, release, length;

    explicit Shape(const Envelope& e)
        : attack(std::max(1, Synth::Samples(e.attack))),
          hold(Synth::Samples(e.hold)),
          release(std::max(1, Synth::Samples(e.release))),
          length(attack + hold + release) {}

    void Apply(std::vector<float>& sound, float amp) const {
        for (int n = 0; n < attack; ++n) sound[n] *= amp * n / attack;
        for (int n = attack; n < attack + hold; ++n) sound[n] *= amp;
        for (int n = 0; n < release; ++n)
            sound[attack + hold + n] *= amp * (1.0f - static_cast<float>(n) / release);
    }
};

// Each sound is rendered into this and then mixed into its buffer; reusing it spares a fresh zeroed
// allocation for every note.
std::vector<float>& Scratch(int length) {
    static thread_local std::vector<float> scratch;
    scratch.assign(length, 0.0f);
    return scratch;
}

void MixAt(std::vector<float>& buffer, const std::vector<float>& sound, int begin, bool wrap) {
    if (buffer.empty()) return;
    const int size = static_cast<int>(buffer.size());
    const int length = static_cast<int>(sound.size());
    for (int done = 0; done < length;) {
        const int at = begin + done;
        if (at >= size && !wrap) return;
        const int slot = at % size;
        const int run = std::min(length - done, size - slot);
        for (int i = 0; i < run; ++i) buffer[slot + i] += sound[done + i];
        done += run;
    }
}

// Multiplier of the base frequency per sample: glide and vibrato; empty when both are off.
std::vector<float> Rates(const Tone& tone, int length) {
    const int glideSamples = tone.freqEnd > 0 ? std::max(1, Synth::Samples(tone.glide)) : 0;
    if (!glideSamples && tone.vibratoHz <= 0) return {};
    const float* table = SineTable().data();
    const float glideStep = glideSamples ? std::pow(tone.freqEnd / tone.freq, 1.0f / glideSamples) : 1.0f;
    const float depth = tone.vibratoCents / 1200.0f * std::numbers::ln2_v<float>;
    const std::uint32_t vibratoStep = PhaseStep(tone.vibratoHz);
    std::vector<float> rates(length);
    float glide = 1.0f;
    std::uint32_t vibrato = 0;
    for (int n = 0; n < length; ++n) {
        if (n < glideSamples) glide *= glideStep;
        vibrato += vibratoStep;
        rates[n] = glide * (1.0f + depth * Sine(table, vibrato));
    }
    return rates;
}

// Phase offset of the FM modulator per sample, in cycles of the fundamental; empty without FM.
std::vector<float> Modulation(const Tone& tone, const std::vector<float>& rates, int length) {
    if (tone.fmRatio <= 0 || tone.fmIndex <= 0) return {};
    const float* table = SineTable().data();
    const double step = tone.freq * tone.fmRatio;
    const std::uint32_t fixedStep = PhaseStep(step);
    const float indexDecay = DecayFactor(tone.fmDecay);
    float index = tone.fmIndex / (2.0f * std::numbers::pi_v<float>);
    // Below a few thousandths of a cycle of deviation the modulation is inaudible; the rest of the tone is
    // plain.
    constexpr double kInaudibleIndex = 3e-3;
    const double fades = indexDecay < 1.0f ? std::log(kInaudibleIndex / index) / std::log(indexDecay) : length;
    std::vector<float> mod(static_cast<std::size_t>(std::clamp<double>(std::ceil(fades), 0, length)));
    std::uint32_t phase = 0;
    for (std::size_t n = 0; n < mod.size(); ++n) {
        phase += rates.empty() ? fixedStep : PhaseStep(step * rates[n]);
        mod[n] = index * Sine(table, phase);
        index *= indexDecay;
    }
    return mod;
}

// One partial over [from, to) of the sound, its gain falling by decay per sample. Four samples go at a time
// with four gains of their own, so the fall is not one long chain of dependent multiplies.
template <bool kGlide, bool kFm>
void RenderPartial(float* out, int from, int to, std::uint32_t& phase, float& gain, float decay,
                   std::uint32_t step, const float* rates, const float* mod, float modScale) {
    const float* table = SineTable().data();
    const auto next = [&](int n) {
        phase += kGlide ? static_cast<std::uint32_t>(static_cast<float>(step) * rates[n]) : step;
        if constexpr (kFm)
            return Sine(table, phase + static_cast<std::uint32_t>(static_cast<std::int32_t>(mod[n] * modScale)));
        return Sine(table, phase);
    };
    const float d2 = decay * decay, d4 = d2 * d2;
    float g[4] = {gain, gain * decay, gain * d2, gain * d2 * decay};
    int n = from;
    for (; n + 4 <= to; n += 4) {
        for (int k = 0; k < 4; ++k) out[n + k] += g[k] * next(n + k);
        for (float& x : g) x *= d4;
    }
    for (int k = 0; n < to; ++n, ++k) out[n] += g[k] * next(n);
    gain = g[0];
}

// Four floats in one SIMD register (SSE on the desktop; the web build splits it up unless it has SIMD).
typedef float Float4 __attribute__((vector_size(16)));

// A steady partial with an exponential fall is a rotating, shrinking phasor: no table and no phase wrap.
// Eight lanes hold eight consecutive samples, two registers of four, and each step turns them all by eight
// samples' worth, so the lanes are independent of each other. z holds the next sample's phasor on entry and
// on exit.
void RenderPhasor(float* out, int from, int to, std::complex<double>& z, float decay, double omega) {
    constexpr int kLanes = 8;
    const std::complex<double> w = std::polar(static_cast<double>(decay), omega);
    float startRe[kLanes], startIm[kLanes];
    std::complex<double> lane = z;
    for (int k = 0; k < kLanes; ++k, lane *= w) {
        startRe[k] = static_cast<float>(lane.real());
        startIm[k] = static_cast<float>(lane.imag());
    }
    Float4 re[2], im[2];
    std::memcpy(re, startRe, sizeof re);
    std::memcpy(im, startIm, sizeof im);
    const std::complex<double> step = std::pow(w, kLanes);
    const Float4 wr = Float4{} + static_cast<float>(step.real()), wi = Float4{} + static_cast<float>(step.imag());
    int n = from;
    for (; n + kLanes <= to; n += kLanes) {
        for (int h = 0; h < 2; ++h) {
            Float4 o;
            std::memcpy(&o, out + n + 4 * h, sizeof o);
            o += im[h];
            std::memcpy(out + n + 4 * h, &o, sizeof o);
            const Float4 r = re[h] * wr - im[h] * wi;
            im[h] = re[h] * wi + im[h] * wr;
            re[h] = r;
        }
    }
    if (n > from) z = {re[0][0], im[0][0]};
    for (; n < to; ++n, z *= w) out[n] += static_cast<float>(z.imag());
}

template <bool kGlide>
void AddPartial(std::vector<float>& out, const Partial& p, double freq, float decayTime, int attack,
                const std::vector<float>& rates, const std::vector<float>& mod) {
    const std::uint32_t step = PhaseStep(freq * p.ratio);
    const double omega = 2.0 * std::numbers::pi * freq * p.ratio / Synth::kSampleRate;
    const float decay = DecayFactor(decayTime * p.decayScale);
    const float modScale = static_cast<float>(p.ratio * kCycle);
    // A partial stops where it has fallen 80 dB; the modulation where it has died away (it is shorter).
    const int length = static_cast<int>(out.size());
    const int audible = decay < 1.0f ? attack + static_cast<int>(std::log(1e-4f) / std::log(decay)) : length;
    const int end = std::min(length, audible);
    const int modEnd = std::min(end, static_cast<int>(mod.size()));
    const int rise = std::min(attack, end);
    float gain = p.amp;
    std::uint32_t phase = 0;
    std::optional<std::complex<double>> phasor;
    int from = 0;
    for (const int to : {std::min(rise, modEnd), rise, std::max(rise, modEnd), end}) {
        if (to <= from) continue;
        const float d = from < rise ? 1.0f : decay;
        if (from < modEnd) {
            RenderPartial<kGlide, true>(out.data(), from, to, phase, gain, d, step, rates.data(), mod.data(),
                                        modScale);
        } else if (kGlide) {
            RenderPartial<kGlide, false>(out.data(), from, to, phase, gain, d, step, rates.data(), nullptr, 0.0f);
        } else {
            // Pick up where the table left off: the phase it last played, one step on.
            if (!phasor)
                phasor = std::polar(static_cast<double>(gain), phase / kCycle * 2.0 * std::numbers::pi + omega);
            RenderPhasor(out.data(), from, to, *phasor, d, omega);
        }
        from = to;
    }
}

class XorShift {
public:
    explicit XorShift(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) * (2.0f / 4294967296.0f) - 1.0f;
    }

private:
    std::uint32_t state_;
};

}  // namespace

int Synth::Samples(double seconds) { return static_cast<int>(std::lround(std::max(0.0, seconds) * kSampleRate)); }

std::vector<float> Synth::Silence(double seconds) { return std::vector<float>(Samples(seconds), 0.0f); }

float Synth::NoteHz(int midiNote) { return 440.0f * std::exp2((midiNote - 69) / 12.0f); }

void Synth::Mix(std::vector<float>& buffer, const std::vector<float>& sound, double start, bool wrap) {
    MixAt(buffer, sound, Samples(start), wrap);
}

void Synth::Add(std::vector<float>& buffer, const Tone& tone, bool wrap) {
    if (buffer.empty() || tone.freq <= 0) return;
    const Shape shape(tone.envelope);
    const auto rates = Rates(tone, shape.length);
    const auto mod = Modulation(tone, rates, shape.length);
    static const std::vector<Partial> kFundamental = {Partial{}};
    const float topHz = std::max(tone.freq, tone.freqEnd);
    std::vector<float>& sound = Scratch(shape.length);
    for (const Partial& p : tone.partials.empty() ? kFundamental : tone.partials) {
        if (topHz * p.ratio >= kNyquistGuard) continue;
        const auto add = rates.empty() ? AddPartial<false> : AddPartial<true>;
        add(sound, p, tone.freq, tone.envelope.decay, shape.attack, rates, mod);
    }
    shape.Apply(sound, tone.amp);
    MixAt(buffer, sound, Samples(tone.start), wrap);
}

void Synth::Add(std::vector<float>& buffer, const NoiseBurst& noise, bool wrap) {
    if (buffer.empty() || noise.cutoff <= 0) return;
    const Shape shape(noise.envelope);
    const float sweep = noise.cutoffEnd > 0 ? std::pow(noise.cutoffEnd / noise.cutoff, 1.0f / shape.length) : 1.0f;
    const float damping = 1.0f / std::max(0.5f, noise.resonance);
    const float decay = DecayFactor(noise.envelope.decay);
    constexpr int kCoefficientBlock = 16;
    XorShift white(noise.seed);
    std::vector<float>& sound = Scratch(shape.length);
    float cutoff = noise.cutoff, gain = 1.0f, low = 0.0f, band = 0.0f, f = 0.0f;
    for (int n = 0; n < shape.length; ++n) {
        // Chamberlin state-variable filter, kept below a sixth of the rate where it stays stable; its
        // coefficient follows the sweep in small blocks.
        if (n % kCoefficientBlock == 0)
            f = 2.0f * std::sin(std::numbers::pi_v<float> * std::min(cutoff, kSampleRate / 6.0f) / kSampleRate);
        low += f * band;
        const float high = white.Next() - low - damping * band;
        band += f * high;
        const float out = noise.band == NoiseBand::Low ? low : noise.band == NoiseBand::Band ? band : high;
        sound[n] = gain * out;
        cutoff *= sweep;
        if (n >= shape.attack) gain *= decay;
    }
    shape.Apply(sound, noise.amp);
    MixAt(buffer, sound, Samples(noise.start), wrap);
}

void Synth::Echo(std::vector<float>& buffer, double delaySeconds, float feedback, float wet, float damping,
                 bool wrap) {
    const int delay = std::max(1, Samples(delaySeconds));
    const int size = static_cast<int>(buffer.size());
    if (size == 0) return;
    feedback = std::clamp(feedback, 0.0f, 0.95f);  // at 1 or more the echo would grow without end
    std::vector<float> line(delay, 0.0f);
    float lowpassed = 0.0f;
    int head = 0;
    // In place: each sample is read before it is written, and the warming lap writes nothing.
    const auto run = [&](int from, bool write) {
        for (int n = from; n < size; ++n) {
            // Written so the recurrence is one multiply-add long.
            lowpassed = damping * lowpassed + (1.0f - damping) * line[head];
            const float dry = buffer[n];
            if (write) buffer[n] = dry + wet * lowpassed;
            line[head] = dry + feedback * lowpassed;
            head = head + 1 == delay ? 0 : head + 1;
        }
    };
    if (wrap) {
        // A ring is walked once more first, so the end's echoes reach its start; only the stretch in which
        // they are still audible (80 dB) needs the extra walk.
        const double repeats = feedback > 0 ? std::log(1e-4) / std::log(feedback) + 1 : 1;
        const int warm = static_cast<int>(std::min<double>(size, std::ceil(repeats) * delay));
        run(size - warm, false);
    }
    run(0, true);
}

namespace {

void RemoveDc(std::vector<float>& buffer) {
    // One-pole high-pass at about 35 Hz.
    float previousIn = 0.0f, previousOut = 0.0f;
    for (float& s : buffer) {
        const float out = s - previousIn + 0.995f * previousOut;
        previousIn = s;
        previousOut = out;
        s = out;
    }
}

void TrimSilentTail(std::vector<float>& buffer) {
    float peak = 0.0f;
    for (float s : buffer) peak = std::max(peak, std::abs(s));
    const float floor = peak * 3e-4f;  // about -70 dB below the peak
    std::size_t end = buffer.size();
    while (end > 0 && std::abs(buffer[end - 1]) <= floor) --end;
    buffer.resize(std::min(buffer.size(), end + 64));
}

void ScalePeak(std::vector<float>& buffer, float peakDb) {
    float peak = 0.0f;
    for (float s : buffer) peak = std::max(peak, std::abs(s));
    if (peak <= 0.0f) return;
    const float scale = std::pow(10.0f, peakDb / 20.0f) / peak;
    for (float& s : buffer) s *= scale;
}

}  // namespace

void Synth::FinishOneShot(std::vector<float>& buffer, float peakDb, float fadeInSeconds, float fadeOutSeconds) {
    RemoveDc(buffer);
    TrimSilentTail(buffer);
    const int size = static_cast<int>(buffer.size());
    if (size < 2) return;
    const int fadeIn = std::clamp(Samples(fadeInSeconds), 1, size / 2);
    const int fadeOut = std::clamp(Samples(fadeOutSeconds), 1, size / 2);
    std::vector<float> window(size, 1.0f);
    for (int i = 0; i < fadeIn; ++i) window[i] = 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * i / fadeIn);
    for (int i = 0; i < fadeOut; ++i)
        window[size - 1 - i] *= 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * i / fadeOut);
    // Take out what mean is left in the shape of the window, so the ends stay at exactly zero.
    double sum = 0.0, weight = 0.0;
    for (int i = 0; i < size; ++i) {
        buffer[i] *= window[i];
        sum += buffer[i];
        weight += window[i];
    }
    const float offset = static_cast<float>(sum / weight);
    for (int i = 0; i < size; ++i) buffer[i] -= offset * window[i];
    ScalePeak(buffer, peakDb);
}

void Synth::FinishLoop(std::vector<float>& buffer, float peakDb) {
    const int size = static_cast<int>(buffer.size());
    if (size < 2) return;
    double sum = 0.0;
    for (float s : buffer) sum += s;
    const float mean = static_cast<float>(sum / size);
    float peak = 0.0f;
    for (float s : buffer) peak = std::max(peak, std::abs(s - mean));
    const float scale = peak > 0.0f ? std::pow(10.0f, peakDb / 20.0f) / peak : 1.0f;
    for (float& s : buffer) s = (s - mean) * scale;
}
