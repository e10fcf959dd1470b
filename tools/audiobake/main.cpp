// audiobake: renders every synthesised clip of the game, and each layer of the two pieces of music, to a
// 16-bit mono WAV file, so the sounds can be heard and measured outside the game (for example with
// `sox clip.wav -n stats`; `sox -m menuMusic.bed.wav menuMusic.tune.wav menu.wav repeat 3` plays the piece).
//
//   audiobake <folder>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/audio/ClipSynth.h"
#include "engine/core/ProgramUsage.h"

namespace {

void PutLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

bool WriteWav(const std::filesystem::path& path, const AudioClip& clip) {
    const auto pcm = clip.ToPcm16();
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    PutLittleEndian(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLittleEndian(out, 16, 4);  // size of the format chunk
    PutLittleEndian(out, 1, 2);   // PCM
    PutLittleEndian(out, 1, 2);   // mono
    PutLittleEndian(out, AudioClip::kSampleRate, 4);
    PutLittleEndian(out, AudioClip::kSampleRate * 2, 4);  // bytes per second
    PutLittleEndian(out, 2, 2);                           // bytes per frame
    PutLittleEndian(out, 16, 2);                          // bits per sample
    out.write("data", 4);
    PutLittleEndian(out, dataBytes, 4);
    for (std::int16_t s : pcm) PutLittleEndian(out, static_cast<std::uint16_t>(s), 2);
    return static_cast<bool>(out);
}

double PeakDb(const AudioClip& clip) {
    float peak = 0.0f;
    for (float s : clip.samples()) peak = std::max(peak, std::abs(s));
    return peak > 0 ? 20.0 * std::log10(peak) : -200.0;
}

}  // namespace

int main(int argc, char** argv) {
    constexpr const char* kUsage = "usage: audiobake <folder>\n";
    if (ProgramUsage::AsksForHelp(argc, argv)) return ProgramUsage::Help(kUsage);
    if (argc != 2 || argv[1][0] == '-') return ProgramUsage::Refuse("audiobake", "needs one folder", kUsage);
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "audiobake: cannot create %s: %s\n", folder.c_str(), error.message().c_str());
        return 1;
    }
    int failures = 0;
    std::vector<AudioClipPtr> clips = ClipSynth::BuildSoundSet().All();
    for (MusicPiece piece : {MusicPiece::Menu, MusicPiece::Level}) {
        const MusicTrackPtr track = ClipSynth::Music(piece);
        std::printf("%-16s repeats after %.1f s\n", track->name.c_str(), track->RepeatSeconds());
        clips.insert(clips.end(), track->layers.begin(), track->layers.end());
    }
    for (const AudioClipPtr& clip : clips) {
        const auto path = folder / (clip->name() + ".wav");
        if (!WriteWav(path, *clip)) {
            std::fprintf(stderr, "audiobake: cannot write %s\n", path.c_str());
            ++failures;
            continue;
        }
        std::printf("%-16s %6.3f s  peak %6.2f dBFS  -> %s\n", clip->name().c_str(), clip->length(), PeakDb(*clip),
                    path.c_str());
    }
    return failures ? 1 : 0;
}
