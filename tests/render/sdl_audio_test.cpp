#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include "platform/backends/sdl/sdl_audio.h"
#include "platform/devices/audio_clip.h"

namespace {

// SDL's silent "dummy" device mixes like a real one, so the test runs on any machine.
class SdlAudio : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        backend = platform::sdl::SdlAudioBackend::Create(error);
        if (!backend) GTEST_SKIP() << "no sound device, not even SDL's dummy one: " << error;
    }
    void TearDown() override {
        backend.reset();
        unsetenv("SDL_AUDIODRIVER");
    }

    static std::shared_ptr<platform::AudioClip> Tone(float seconds) {
        auto clip = std::make_shared<platform::AudioClip>();
        clip->name = "tone";
        clip->sampleRate = 22050;
        for (int i = 0; i < static_cast<int>(seconds * 22050); ++i)
            clip->samples.push_back(0.5f * std::sin(static_cast<float>(i) * 0.1f));
        return clip;
    }

    std::unique_ptr<platform::sdl::SdlAudioBackend> backend;
};

TEST_F(SdlAudio, VoicesPlayOnTheirOwnChannelsUntilStopped) {
    const auto clip = Tone(2.0f);
    backend->Play({1}, clip, 1.0f, false);
    backend->Play({2}, clip, 0.5f, true);
    EXPECT_EQ(Mix_Playing(-1), 2);
    backend->SetVolume({2}, 0.25f);
    // The volumes of the playing channels: voice 1 at full, voice 2 at a quarter.
    std::multiset<int> volumes;
    for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel)
        if (Mix_Playing(channel)) volumes.insert(Mix_Volume(channel, -1));
    EXPECT_EQ(volumes, (std::multiset<int>{MIX_MAX_VOLUME / 4, MIX_MAX_VOLUME}));
    backend->Stop({1});
    EXPECT_EQ(Mix_Playing(-1), 1);
    backend->Stop({2});
    EXPECT_EQ(Mix_Playing(-1), 0);
    // Unknown voices and clips with only a length are ignored.
    backend->Stop({99});
    backend->Play({3}, platform::AudioClip::Silent("placeholder", 1.0f), 1.0f, false);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

// A clip made at 22050 Hz plays at a 48000 Hz device for as long, at the same pitch and
// without the steps that repeating samples leaves (which a nearest-sample copy does).
TEST(SdlAudioConversion, ResamplingKeepsLengthPitchAndSmoothness) {
    constexpr float kPi = 3.14159265f;
    platform::AudioClip clip;
    clip.sampleRate = 22050;
    clip.channels = 1;
    for (int i = 0; i < 22050; ++i)
        clip.samples.push_back(0.5f *
                               std::sin(2.0f * kPi * 1000.0f * static_cast<float>(i) / 22050.0f));
    const std::vector<unsigned char> bytes =
        platform::sdl::SdlAudioBackend::ForDevice(clip, 48000, AUDIO_S16SYS, 2);
    ASSERT_FALSE(bytes.empty());
    std::vector<Sint16> samples(bytes.size() / sizeof(Sint16));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(Sint16));
    const std::size_t frames = samples.size() / 2;
    EXPECT_NEAR(static_cast<double>(frames), 48000.0, 48.0) << "one second stays one second";

    int crossings = 0;
    double largestStep = 0.0;
    for (std::size_t f = 1; f < frames; ++f) {
        const double left = samples[f * 2] / 32767.0, before = samples[(f - 1) * 2] / 32767.0;
        EXPECT_EQ(samples[f * 2], samples[f * 2 + 1]) << "the mono clip on both sides";
        // Away from the ends, where the filter fades in and out.
        if (f < 4800 || f >= 43200) continue;
        if ((before < 0.0) != (left < 0.0)) ++crossings;
        largestStep = std::max(largestStep, std::abs(left - before));
    }
    EXPECT_NEAR(crossings, 1600, 2) << "1 kHz stays 1 kHz";
    // A 1 kHz sine of amplitude 0.5 moves at most 0.5 * 2 pi * 1000 / 48000 = 0.065 a sample;
    // a nearest-sample copy jumps by up to 0.14 where a sample repeats.
    EXPECT_LT(largestStep, 0.08);
}

}  // namespace
