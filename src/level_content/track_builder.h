#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/render/particle_system.h"

/// An authoring aid: stretches a track layout (the children "Platform" and "Ending" and a
/// cloud of background cubes) to `Length`. Nothing in the level flow calls it.
class TrackBuilder : public platform::Component {
public:
    /// Track length in world units.
    float Length = 0.0f;
    /// Background cubes per world unit of length.
    float BackgroundDensity = 0.625f;

    /// Designer-set: the emitter of the background cubes, turned so that its shape's second
    /// axis runs along the track.
    platform::Ref<platform::ParticleSystem> _backgroundCubes;

    void BuildTrack();

private:
    /// Finds the children named "Ending" and "Platform" when they are not known yet.
    void FindReferences();

    platform::Ref<platform::Transform> _ending;
    platform::Ref<platform::Transform> _platform;
};
