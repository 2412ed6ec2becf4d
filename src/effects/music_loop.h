#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "effects/music_style.h"
#include "platform/core/component.h"
#include "platform/devices/audio_clip.h"
#include "shared/shared_variable.h"

/// The club's music: 16 beats of a groove (by default four-on-the-floor at two beats a second:
/// kick, off-beat hats, claps on two and four, a bass line and chord stabs), made by SoundSynth
/// so that it loops without a seam. A chapter's style moves its tempo and key and changes its
/// groove. Deterministic: one style always gives the same samples.
struct ClubMusic {
    static constexpr float kBeatsPerSecond = 2.0f;
    static constexpr int kBeats = 16;
    static std::shared_ptr<platform::AudioClip> Make(const MusicStyle& style = {});
};

/// Plays a music loop from its first frame: at `volume` while the game runs, at `pausedVolume`
/// while the pause menu is open, silent while the sound switch is off.
class MusicBehaviour : public platform::Component {
public:
    /// The loop of the default style, made when the scene is built.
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

    /// A level of a chapter with this style has loaded: its loop plays from now on (made the
    /// first time the style is asked for, kept after). The same style goes on without a break.
    void PlayStyle(const MusicStyle& style);
    const MusicStyle& Style() const { return style_; }
    /// The loop playing for the current style.
    const std::shared_ptr<const platform::AudioClip>& Playing() const;

private:
    bool dropped_ = false;
    MusicStyle style_;
    std::vector<std::pair<MusicStyle, std::shared_ptr<const platform::AudioClip>>> made_;
};
