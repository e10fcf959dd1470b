/*
 * Computes the game's sounds and music as sample buffers from fixed numbers, without audio files.
 * A one-shot starts as silence of a set length, has tones and noise bursts added, may get an echo,
 * goes through FinishOneShot and is wrapped by Make. Music is written in beats: Bed and Tune each
 * fill a buffer a whole number of bars long and end with FinishLoop, and Music gathers both into
 * one track. Bed and tune differ in length, so their combination shifts from pass to pass. Nothing
 * is cached here; each call synthesises anew, so callers should keep what they get.
 */
#include "engine/audio/ClipSynth.h"

#include <array>
#include <span>

#include "engine/audio/Synth.h"

namespace {

AudioClipPtr Make(const char* name, std::vector<float> samples) {
    return std::make_shared<AudioClip>(name, std::move(samples));
}

Envelope Env(float attack, float hold, float release, float decay) { return {attack, hold, release, decay}; }

// A struck tone: sine with a few fast-dying upper partials (mallets, plucks, coins).
Tone Pluck(double start, float hz, float amp, float decay, std::vector<Partial> partials) {
    Tone t;
    t.start = start;
    t.freq = hz;
    t.amp = amp;
    // The release is three times the decay, so a longer ring needs a longer buffer: decay 0.35
    // takes about 1.05 s after the start.
    t.envelope = Env(0.003f, 0.0f, decay * 3.0f, decay);
    t.partials = std::move(partials);
    return t;
}

// A two-operator FM bell; the modulation fades faster than the tone, so the strike is bright and the tail
// pure.
Tone Bell(double start, float hz, float amp, float decay) {
    Tone t;
    t.start = start;
    t.freq = hz;
    t.amp = amp;
    t.envelope = Env(0.004f, 0.0f, decay * 3.0f, decay);
    t.fmRatio = 2.0f;
    t.fmIndex = 2.2f;
    t.fmDecay = decay * 0.4f;
    return t;
}

// A soft brass-like FM voice (horns, the lose jingle).
Tone Brass(double start, float hz, float amp, float attack, float hold, float release) {
    Tone t;
    t.start = start;
    t.freq = hz;
    t.amp = amp;
    t.envelope = Env(attack, hold, release, 0.0f);
    t.fmRatio = 1.0f;
    t.fmIndex = 1.4f;
    t.partials = {{1.0f, 1.0f, 1.0f}, {2.0f, 0.18f, 1.0f}};
    return t;
}

// A pitch sweep with a quick fall: the cartoon "bloop" of things popping in and out.
Tone Sweep(float fromHz, float toHz, float glide, float amp) {
    Tone t;
    t.freq = fromHz;
    t.freqEnd = toHz;
    t.glide = glide;
    t.amp = amp;
    t.envelope = Env(0.002f, 0.02f, 0.09f, 0.05f);
    t.partials = {{1.0f, 1.0f, 1.0f}, {2.0f, 0.15f, 0.6f}};
    return t;
}

AudioClipPtr Horn(const char* name, float hold) {
    auto s = Synth::Silence(hold + 0.2);
    // A major third, as the two-tone horns of small cars.
    for (float hz : {415.3f, 523.3f}) {
        Tone t = Brass(0.0, hz, 0.3f, 0.012f, hold, 0.05f);
        t.vibratoHz = 7.0f;
        t.vibratoCents = 6.0f;
        Synth::Add(s, t);
    }
    Synth::FinishOneShot(s, -4.0f, 0.002f, 0.01f);
    return Make(name, std::move(s));
}

// Each entry is frequency ratio, level and relative decay, so the third partial here fades
// fastest. These vectors are built at program start; a clip made from another file's static
// initialiser could come before them.
const std::vector<Partial> kCoinPartials = {{1.0f, 1.0f, 1.0f}, {2.0f, 0.25f, 0.6f}, {3.0f, 0.12f, 0.4f}};
const std::vector<Partial> kMallet = {{1.0f, 1.0f, 1.0f}, {4.0f, 0.22f, 0.25f}, {2.0f, 0.08f, 0.5f}};

}  // namespace

std::vector<AudioClipPtr> SoundSet::All() const {
    return {button,     finish,    obstacleHit, drivingAway, coin, bounceSpawn,
            bounceHide, hornShort, hornLong,    win,         lose};
}

SoundSet ClipSynth::BuildSoundSet() {
    // Matched to the fields by position. The clips all have the same type, so a swapped pair would
    // compile and give one cue the sound of another.
    return {Button(),     Finish(),    ObstacleHit(), DrivingAway(), Coin(), BounceSpawn(),
            BounceHide(), HornShort(), HornLong(),    Win(),         Lose()};
}

AudioClipPtr ClipSynth::Button() {
    auto s = Synth::Silence(0.15);
    Tone pop;
    pop.freq = 1400.0f;
    pop.freqEnd = 900.0f;
    pop.glide = 0.02f;
    pop.amp = 0.5f;
    pop.envelope = Env(0.001f, 0.0f, 0.08f, 0.025f);
    pop.partials = {{1.0f, 1.0f, 1.0f}, {2.0f, 0.2f, 0.5f}};
    Synth::Add(s, pop);
    NoiseBurst click;
    click.amp = 0.1f;
    click.cutoff = 4000.0f;
    click.band = NoiseBand::Band;
    click.envelope = Env(0.001f, 0.0f, 0.008f, 0.0f);
    Synth::Add(s, click);
    Synth::FinishOneShot(s, -6.0f, 0.0005f, 0.01f);
    return Make("button", std::move(s));
}

AudioClipPtr ClipSynth::Finish() {
    auto s = Synth::Silence(1.2);
    Synth::Add(s, Bell(0.0, Synth::NoteHz(79), 0.35f, 0.25f));
    Synth::Add(s, Bell(0.09, Synth::NoteHz(84), 0.4f, 0.35f));
    Synth::Add(s, Pluck(0.09, Synth::NoteHz(88), 0.12f, 0.2f, kMallet));
    Synth::Echo(s, 0.12, 0.25f, 0.2f, 0.5f);
    Synth::FinishOneShot(s, -3.0f, 0.001f, 0.05f);
    return Make("finish", std::move(s));
}

AudioClipPtr ClipSynth::ObstacleHit() {
    auto s = Synth::Silence(0.4);
    Tone body;
    body.freq = 180.0f;
    body.freqEnd = 80.0f;
    body.glide = 0.06f;
    body.amp = 0.6f;
    body.envelope = Env(0.001f, 0.0f, 0.25f, 0.07f);
    // Ratios 2.3 and 3.7 are not whole, so the partials do not fuse into a clear note and the hit
    // sounds like a thud: 180 Hz starts together with 414 and 666 Hz.
    body.partials = {{1.0f, 1.0f, 1.0f}, {2.3f, 0.4f, 0.4f}, {3.7f, 0.2f, 0.3f}};
    Synth::Add(s, body);
    NoiseBurst knock;
    knock.amp = 0.5f;
    knock.cutoff = 2500.0f;
    knock.cutoffEnd = 400.0f;
    knock.envelope = Env(0.001f, 0.0f, 0.06f, 0.02f);
    Synth::Add(s, knock);
    Synth::FinishOneShot(s, -3.0f, 0.0005f, 0.02f);
    return Make("obstacleHit", std::move(s));
}

AudioClipPtr ClipSynth::DrivingAway() {
    auto s = Synth::Silence(1.0);
    Tone engine;
    engine.freq = 65.0f;
    engine.freqEnd = 150.0f;
    engine.glide = 0.7f;
    engine.amp = 0.25f;
    engine.envelope = Env(0.08f, 0.35f, 0.45f, 0.0f);
    // Seven harmonics at level 1/k approximate a sawtooth; as the base glides from 65 to 150 Hz,
    // the seventh climbs from 455 to 1050 Hz.
    for (int k = 1; k <= 7; ++k) engine.partials.push_back({static_cast<float>(k), 1.0f / k, 1.0f});
    engine.fmRatio = 0.5f;
    engine.fmIndex = 0.6f;
    Synth::Add(s, engine);
    NoiseBurst whoosh;
    whoosh.amp = 0.35f;
    whoosh.cutoff = 500.0f;
    whoosh.cutoffEnd = 3000.0f;
    whoosh.resonance = 0.8f;
    whoosh.band = NoiseBand::Band;
    whoosh.envelope = Env(0.15f, 0.3f, 0.4f, 0.0f);
    Synth::Add(s, whoosh);
    Synth::FinishOneShot(s, -5.0f, 0.01f, 0.05f);
    return Make("drivingAway", std::move(s));
}

AudioClipPtr ClipSynth::Coin() {
    auto s = Synth::Silence(0.6);
    Tone first = Pluck(0.0, Synth::NoteHz(83), 0.3f, 0.05f, kCoinPartials);
    // Cuts Pluck's long tail: 0.003 + 0.06 + 0.015 s ends the first note at 0.078 s, just as the
    // second enters at 0.075 s, so the two do not ring on as a chord.
    first.envelope.hold = 0.06f;
    first.envelope.release = 0.015f;
    Synth::Add(s, first);
    Tone second = Pluck(0.075, Synth::NoteHz(88), 0.35f, 0.1f, kCoinPartials);
    second.fmRatio = 3.5f;
    second.fmIndex = 0.8f;
    second.fmDecay = 0.05f;
    Synth::Add(s, second);
    Synth::FinishOneShot(s, -5.0f, 0.0005f, 0.02f);
    return Make("coin", std::move(s));
}

AudioClipPtr ClipSynth::BounceSpawn() {
    auto s = Synth::Silence(0.2);
    Synth::Add(s, Sweep(320.0f, 760.0f, 0.07f, 0.5f));
    Synth::FinishOneShot(s, -5.0f, 0.001f, 0.02f);
    return Make("bounceSpawn", std::move(s));
}

AudioClipPtr ClipSynth::BounceHide() {
    auto s = Synth::Silence(0.2);
    Synth::Add(s, Sweep(760.0f, 300.0f, 0.08f, 0.5f));
    Synth::FinishOneShot(s, -5.0f, 0.001f, 0.02f);
    return Make("bounceHide", std::move(s));
}

AudioClipPtr ClipSynth::HornShort() { return Horn("hornShort", 0.16f); }
AudioClipPtr ClipSynth::HornLong() { return Horn("hornLong", 0.6f); }

AudioClipPtr ClipSynth::Win() {
    auto s = Synth::Silence(2.6);
    const std::array<int, 3> arpeggio = {72, 76, 79};
    // C, E and G at 0, 0.11 and 0.22 s lead up to the full chord at 0.36 s; changing the spacing
    // means moving the chord and bells as well.
    for (int i = 0; i < 3; ++i) Synth::Add(s, Pluck(0.11 * i, Synth::NoteHz(arpeggio[i]), 0.3f, 0.12f, kMallet));
    for (int note : {72, 76, 79, 84}) {
        Tone chord = Brass(0.36, Synth::NoteHz(note), 0.12f, 0.02f, 0.6f, 0.5f);
        chord.fmIndex = 1.0f;
        chord.fmDecay = 0.4f;
        Synth::Add(s, chord);
    }
    Synth::Add(s, Bell(0.36, Synth::NoteHz(91), 0.12f, 0.3f));
    Synth::Add(s, Bell(0.45, Synth::NoteHz(96), 0.1f, 0.35f));
    Synth::Echo(s, 0.15, 0.3f, 0.25f, 0.5f);
    Synth::FinishOneShot(s, -2.0f, 0.001f, 0.1f);
    return Make("win", std::move(s));
}

AudioClipPtr ClipSynth::Lose() {
    auto s = Synth::Silence(2.6);
    const std::array<int, 3> steps = {67, 66, 65};
    // G, F sharp, F: each note lasts 0.04 + 0.22 + 0.08 = 0.34 s, leaving a short gap before the
    // next at 0.38 s. The final E enters at 1.14 s, which is three such steps.
    for (int i = 0; i < 3; ++i) Synth::Add(s, Brass(0.38 * i, Synth::NoteHz(steps[i]), 0.3f, 0.04f, 0.22f, 0.08f));
    Tone last = Brass(1.14, Synth::NoteHz(64), 0.3f, 0.04f, 0.7f, 0.4f);
    last.vibratoHz = 5.5f;
    last.vibratoCents = 35.0f;
    Synth::Add(s, last);
    Synth::FinishOneShot(s, -4.0f, 0.002f, 0.1f);
    return Make("lose", std::move(s));
}

namespace {

// Tempos whose beat is a whole number of samples, so every layer of a piece is a whole number of beats long
// and the layers stay on the same sample however often they loop.
struct Tempo {
    double beat;  // seconds
    double Bar() const { return 4 * beat; }
};
constexpr Tempo kMenuTempo{0.5};               // 120 beats a minute: 22,050 samples a beat
// 21,000 samples a beat: writing the length as a sample count over the rate keeps it whole, where
// a rounded 0.476 s would not.
constexpr Tempo kLevelTempo{21000.0 / 44100};  // 126 beats a minute

struct Chord {
    int root;                // bass note
    std::array<int, 4> arp;  // root, third, fifth, octave in the middle register
};

// The values index kChords, so the order of names and rows must agree; kChordCount stays last
// because it sizes the array. A name added without a row would get a chord of zeros.
enum ChordName { C, Am, F, G, Em, Dm, G7, kChordCount };

// The arpeggio notes stay between 57 and 72, with inversions where needed, so the figure moves
// little from chord to chord: F is played as A, C, F, A.
const std::array<Chord, kChordCount> kChords = {{
    {48, {60, 64, 67, 72}},  // C
    {45, {57, 60, 64, 69}},  // Am
    {41, {57, 60, 65, 69}},  // F
    {43, {59, 62, 67, 71}},  // G
    {40, {59, 64, 67, 71}},  // Em
    {38, {57, 62, 65, 69}},  // Dm
    {43, {59, 62, 65, 67}},  // G7
}};

// Eight bars each; the last bar leads back into the first.
constexpr std::array<ChordName, 8> kMenuChords = {C, Am, F, G, C, Em, F, G7};
constexpr std::array<ChordName, 8> kLevelChords = {Am, F, C, G, Am, F, Dm, G7};

// Indexes into Chord::arp, one for each half beat: over C it plays 60, 64, 67, 72, 67, 64, 67, 72.
// Values must stay within 0 to 3.
constexpr int kArpPattern[8] = {0, 1, 2, 3, 2, 1, 2, 3};

// Start and length are in beats, counted from the start of the tune, so the notes follow the
// tempo. The length only sets how slowly a note fades; nothing cuts it off there.
struct Note {
    double beat;
    int note;
    double beats;
};

// The tunes keep to the pentatonic scale, so they sit over any chord of the bed: a tune ten bars long over a
// bed of eight (and nine over eight) meets each chord with other notes on every pass.
const Note kMenuTune[] = {
    {0, 76, 1.5},    {1.5, 74, 0.5}, {2, 72, 1},      {3, 74, 1},  {4, 76, 1},  {5, 79, 1},  {6, 76, 2},
    {8, 81, 1},      {9, 79, 1},     {10, 76, 1},     {11, 74, 1}, {12, 72, 3}, {16, 74, 1}, {17, 76, 0.5},
    {17.5, 79, 0.5}, {18, 81, 1.5},  {19.5, 79, 0.5}, {20, 76, 1}, {21, 74, 1}, {22, 72, 2}, {24, 67, 1},
    {25, 69, 1},     {26, 72, 1},    {27, 74, 1},     {28, 76, 2}, {30, 74, 1}, {31, 72, 1}, {32, 69, 2},
    {34, 72, 1},     {35, 67, 1},    {36, 72, 3},
};
// Must cover the last note: it starts at beat 36 and lasts 3, so 10 bars of 4 beats leave one beat
// of rest before the loop.
constexpr int kMenuTuneBars = 10;

const Note kLevelTune[] = {
    {0, 81, 0.5},   {0.5, 79, 0.5}, {1, 76, 0.5},    {1.5, 79, 0.5},  {2, 81, 1},     {3, 84, 1},
    {4, 79, 0.5},   {4.5, 76, 0.5}, {5, 74, 1},      {6, 76, 1.5},    {7.5, 79, 0.5}, {8, 81, 0.5},
    {8.5, 81, 0.5}, {9, 79, 0.5},   {9.5, 76, 0.5},  {10, 74, 1},     {11, 72, 1},    {12, 74, 1},
    {13, 76, 1},    {14, 79, 2},    {16, 84, 0.5},   {16.5, 81, 0.5}, {17, 79, 0.5},  {17.5, 81, 0.5},
    {18, 84, 1},    {19, 86, 1},    {20, 84, 0.5},   {20.5, 81, 0.5}, {21, 79, 1},    {22, 76, 1},
    {23, 74, 1},    {24, 76, 0.5},  {24.5, 79, 0.5}, {25, 81, 1},     {26, 79, 0.5},  {26.5, 76, 0.5},
    {27, 74, 1},    {28, 72, 1.5},  {29.5, 74, 0.5}, {30, 76, 1},     {31, 79, 1},    {32, 81, 2},
    {34, 79, 1},    {35, 76, 1},
};
// The last note fills beat 35 to 36, the very end of bar nine, and its fade runs on past the loop
// point. Tune and eight-bar bed line up again after 72 bars.
constexpr int kLevelTuneBars = 9;

// One bar of kick, tick and shaker; every bar has the same groove. Everything is written straight into the
// ring.
void AddRhythm(std::vector<float>& ring, Tempo tempo, double barStart) {
    for (int beat = 0; beat < 4; ++beat) {
        const double t = barStart + beat * tempo.beat;
        if (beat % 2 == 0) {
            Tone kick;
            kick.start = t;
            kick.freq = 120.0f;
            kick.freqEnd = 45.0f;
            kick.glide = 0.08f;
            kick.amp = 0.32f;
            kick.envelope = Env(0.002f, 0.0f, 0.3f, 0.1f);
            Synth::Add(ring, kick, true);
        } else {
            NoiseBurst tick;
            tick.start = t;
            tick.amp = 0.12f;
            tick.cutoff = 1800.0f;
            tick.resonance = 1.0f;
            tick.band = NoiseBand::Band;
            tick.envelope = Env(0.002f, 0.0f, 0.12f, 0.05f);
            // The seed depends on the beat alone, so the noise is identical in each bar.
            tick.seed = 7u + beat;
            Synth::Add(ring, tick, true);
        }
        NoiseBurst shaker;
        shaker.start = t + tempo.beat / 2;
        shaker.amp = beat == 3 ? 0.07f : 0.05f;
        shaker.cutoff = 7000.0f;
        shaker.band = NoiseBand::High;
        shaker.envelope = Env(0.002f, 0.0f, 0.04f, 0.02f);
        shaker.seed = 1000u + beat;
        Synth::Add(ring, shaker, true);
    }
}

// Bass on one, three and a pickup, and a soft pad holding the chord.
void AddBassAndPad(std::vector<float>& ring, Tempo tempo, const Chord& chord, double barStart) {
    for (double beat : {0.0, 2.0, 3.5}) {
        const bool pickup = beat == 3.5;
        Tone bass;
        bass.start = barStart + beat * tempo.beat;
        bass.freq = Synth::NoteHz(chord.root);
        bass.amp = pickup ? 0.18f : 0.28f;
        // At 120 beats a minute the pickup starts 1.75 s into a 2 s bar and lasts about 0.3 s, so
        // it runs over the bar line; in the final bar that is the end of the ring.
        bass.envelope = Env(0.005f, pickup ? 0.15f : 0.6f, 0.15f, 0.5f);
        bass.partials = {{1.0f, 1.0f, 1.0f}, {2.0f, 0.35f, 0.6f}};
        Synth::Add(ring, bass, true);
    }
    for (int note = 1; note < 4; ++note) {
        Tone pad;
        pad.start = barStart;
        pad.freq = Synth::NoteHz(chord.arp[note]);
        pad.amp = 0.05f;
        // Neighbouring pads cross-fade at the bar line: a 2 s bar gives a hold of 1.5 s, so the
        // release runs from 1.75 to 2.25 s while the next pad rises from 2 to 2.25 s. A bar
        // shorter than 0.5 s would make the hold negative.
        pad.envelope = Env(0.25f, static_cast<float>(tempo.Bar() - 0.5), 0.5f, 0.0f);
        // Two slightly detuned sines beat slowly: a soft chorus for free.
        pad.partials = {{1.0f, 0.8f, 1.0f}, {1.004f, 0.6f, 1.0f}};
        Synth::Add(ring, pad, true);
    }
}

void AddArpeggio(std::vector<float>& ring, Tempo tempo, const Chord& chord, double barStart, float level) {
    for (int step = 0; step < 8; ++step) {
        const float accent = (step % 2 == 0 ? 0.16f : 0.11f) * level;
        Synth::Add(ring,
                   Pluck(barStart + step * tempo.beat / 2, Synth::NoteHz(chord.arp[kArpPattern[step]]), accent,
                         0.16f, kMallet),
                   true);
    }
}

// The chords under the tune: arpeggio through a dotted-eighth echo, then bass and pad (and on the level's
// piece the groove) after it, so the beat stays tight.
AudioClipPtr Bed(const char* name, Tempo tempo, const std::array<ChordName, 8>& chords, bool groove) {
    auto ring = Synth::Silence(chords.size() * tempo.Bar());
    for (std::size_t bar = 0; bar < chords.size(); ++bar)
        AddArpeggio(ring, tempo, kChords[chords[bar]], bar * tempo.Bar(), groove ? 1.0f : 0.8f);
    // Three quarters of a beat is one and a half arpeggio steps, so the first repeats fall midway
    // between played notes.
    Synth::Echo(ring, tempo.beat * 0.75, 0.3f, 0.3f, 0.5f, true);
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        if (groove) AddRhythm(ring, tempo, bar * tempo.Bar());
        AddBassAndPad(ring, tempo, kChords[chords[bar]], bar * tempo.Bar());
    }
    Synth::FinishLoop(ring, groove ? -9.0f : -10.0f);
    return Make(name, std::move(ring));
}

// A celesta-like voice for the tune: harmonic partials whose upper ones fade first.
const std::vector<Partial> kCelesta = {{1.0f, 1.0f, 1.0f}, {2.0f, 0.35f, 0.5f}, {3.0f, 0.1f, 0.3f}};

// The ring is as long as the tune, not the bed. Each note is placed by its own beat, so the order
// of the list does not matter; a note of 1.5 beats gets a decay of 0.35 s.
AudioClipPtr Tune(const char* name, Tempo tempo, std::span<const Note> notes, int bars) {
    auto ring = Synth::Silence(bars * tempo.Bar());
    for (const Note& n : notes)
        Synth::Add(ring,
                   Pluck(n.beat * tempo.beat, Synth::NoteHz(n.note), 0.2f, static_cast<float>(0.2 + 0.1 * n.beats),
                         kCelesta),
                   true);
    Synth::Echo(ring, tempo.beat * 0.75, 0.3f, 0.3f, 0.5f, true);
    Synth::FinishLoop(ring, -12.0f);
    return Make(name, std::move(ring));
}

}  // namespace

// Layer 0 is the bed; any other number gives the tune. Likewise any piece but Menu gives the level
// music.
AudioClipPtr ClipSynth::MusicLayer(MusicPiece piece, int layer) {
    if (piece == MusicPiece::Menu)
        return layer == 0 ? Bed("menuMusic.bed", kMenuTempo, kMenuChords, false)
                          : Tune("menuMusic.tune", kMenuTempo, kMenuTune, kMenuTuneBars);
    return layer == 0 ? Bed("levelMusic.bed", kLevelTempo, kLevelChords, true)
                      : Tune("levelMusic.tune", kLevelTempo, kLevelTune, kLevelTuneBars);
}

const char* ClipSynth::MusicName(MusicPiece piece) {
    return piece == MusicPiece::Menu ? "menuMusic" : "levelMusic";
}

// Computes every layer before returning, the bed first. AudioPlayer::PlayMusic compares track
// pointers, so a second track built for the same piece would restart the music instead of being
// recognised.
MusicTrackPtr ClipSynth::Music(MusicPiece piece) {
    auto track = std::make_shared<MusicTrack>();
    track->name = MusicName(piece);
    for (int layer = 0; layer < kMusicLayers; ++layer) track->layers.push_back(MusicLayer(piece, layer));
    return track;
}
