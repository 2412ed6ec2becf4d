#include <cmath>
#include <cstdlib>
#include <set>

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

}  // namespace
