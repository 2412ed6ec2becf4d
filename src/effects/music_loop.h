#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/devices/audio_clip.h"
#include "shared/shared_variable.h"

/// The club's music: two bars of a four-on-the-floor beat at `kBeatsPerSecond` (kick, off-beat
/// hats, a claps on two and four, a bass line and chord stabs), made by SoundSynth so that it
/// loops without a seam. Deterministic.
struct ClubMusic {
    static constexpr float kBeatsPerSecond = 2.0f;
    static constexpr int kBeats = 16;
    static std::shared_ptr<platform::AudioClip> Make();
};

/// Plays a music loop from its first frame: at `volume` while the game runs, at `pausedVolume`
/// while the pause menu is open, silent while the sound switch is off.
class MusicBehaviour : public platform::Component {
public:
    std::shared_ptr<const platform::AudioClip> music;
    /// The sound switch (on when unassigned) and whether the pause menu is open.
    SharedBool* audioStatus = nullptr;
    SharedBool* paused = nullptr;
    float volume = 0.45f;
    float pausedVolume = 0.12f;
    /// After a lost level, until the next run.
    float droppedVolume = 0.1f;

    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    /// A lost level: the music drops to `droppedVolume`.
    void Drop() { dropped_ = true; }
    /// A new run: back to the full volume.
    void Restore() { dropped_ = false; }
    bool IsDropped() const { return dropped_; }

    /// The volume for the switches as they are now.
    float TargetVolume() const;

private:
    bool dropped_ = false;
};
