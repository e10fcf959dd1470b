#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/OpenAlBackend.h"
#include "support/TestEnvironment.h"

namespace {

// This program plays through OpenAL's silent driver: the OpenAL code runs for real, on any machine, and
// nothing is heard. (Set before the first OpenAL call; a developer's own setting wins.)
const bool kSilentDriver = [] { return setenv("ALSOFT_DRIVERS", "null", 0) == 0; }();

AudioClipPtr Tone(double seconds) {
    std::vector<float> s(static_cast<std::size_t>(seconds * AudioClip::kSampleRate));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = 0.25f * static_cast<float>(std::sin(0.06 * i));
    return std::make_shared<AudioClip>("tone", std::move(s));
}

// The device plays in real time on its own thread, which a loaded machine may starve for a while: the bound
// is generous, the wait ends as soon as the condition holds.
template <typename Predicate>
bool WaitFor(Predicate done) {
    for (int i = 0; i < 1000 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return done();
}

}  // namespace

TEST(OpenAlBackend, VoicesPlayToTheEndOrUntilStopped) {
    ASSERT_TRUE(kSilentDriver);
    std::string why;
    auto backend = OpenAlBackend::Open(4, why);
    if (!backend) SKIP_OR_FAIL_IN_CI("OpenAL: " + why);
    EXPECT_EQ(backend->voiceCount(), 4);

    // Long enough that a busy machine cannot finish it before the first look (a third of a second at 1.5x);
    // the second one outlasts the longest wait for the first.
    backend->StartVoice(0, {Tone(0.5), 1.0f, 1.5f, 0.5f});
    backend->StartVoice(1, {Tone(30.0), 1.0f, 1.0f, 0.5f});
    EXPECT_TRUE(backend->VoicePlaying(0));
    EXPECT_TRUE(backend->VoicePlaying(1));
    EXPECT_TRUE(WaitFor([&] { return !backend->VoicePlaying(0); }));
    EXPECT_TRUE(backend->VoicePlaying(1));
    backend->SetVoiceGain(1, 0.1f);
    backend->StopVoice(1);
    EXPECT_FALSE(backend->VoicePlaying(1));
    EXPECT_FALSE(backend->VoicePlaying(2));
}

TEST(OpenAlBackend, BuffersOfClipsNobodyHoldsAreReleased) {
    std::string why;
    auto backend = OpenAlBackend::Open(2, why);
    if (!backend) SKIP_OR_FAIL_IN_CI("OpenAL: " + why);
    // The voices' clips are made before the music starts and the voices last: making a clip takes long
    // enough on a loaded machine for a short voice to end meanwhile, and an ended buffer nobody holds may go.
    const AudioClipPtr kept = Tone(0.02);
    AudioClipPtr dropped = Tone(0.02);
    // Nobody holds it, but it plays however long the voices take.
    backend->StartMusic(std::make_shared<MusicTrack>(MusicTrack{"music", {Tone(30.0)}}), 0.5f);
    backend->StartVoice(0, {kept, 1.0f, 1.0f, 0.5f});
    backend->StartVoice(1, {dropped, 1.0f, 1.0f, 0.5f});
    dropped.reset();  // nobody else holds this one now
    EXPECT_EQ(backend->bufferCount(), 3);
    ASSERT_TRUE(WaitFor([&] { return !backend->VoicePlaying(0) && !backend->VoicePlaying(1); }));
    // A new clip makes room: the dropped one goes; the kept one and the playing music stay.
    backend->StartVoice(0, {Tone(0.02), 1.0f, 1.0f, 0.5f});
    EXPECT_EQ(backend->bufferCount(), 3);
    backend->StartVoice(1, {kept, 1.0f, 1.0f, 0.5f});
    EXPECT_EQ(backend->bufferCount(), 3);
    backend->StopMusic();
}
