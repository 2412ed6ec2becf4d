#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {

/// A sound: mono or interleaved samples in -1..1 at a sample rate. Shared content, held by
/// std::shared_ptr. A clip may carry only a length (tests, placeholders).
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples;
    /// Seconds; used when there are no samples.
    float lengthSeconds = 0.0f;

    float Length() const {
        if (samples.empty() || sampleRate <= 0 || channels <= 0) return lengthSeconds;
        return static_cast<float>(samples.size()) / static_cast<float>(sampleRate * channels);
    }

    static std::shared_ptr<AudioClip> Silent(std::string name, float seconds) {
        auto clip = std::make_shared<AudioClip>();
        clip->name = std::move(name);
        clip->lengthSeconds = seconds;
        return clip;
    }
};

}  // namespace platform
