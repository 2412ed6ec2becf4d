/*
 * Fits a track's body, ending and background cubes to `Length`, skipping whichever of them is
 * absent.
 */
#include "level_content/track_builder.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"

namespace {

// Looks at direct children and returns the first match, or null.
platform::Transform* FindChild(platform::Transform& parent, const char* name) {
    for (platform::Transform* child : parent.Children())
        if (child->Name() == name) return child;
    return nullptr;
}

}  // namespace

void TrackBuilder::FindReferences() {
    // A reference that still resolves is kept, so repeated builds skip the search.
    if (!_ending) _ending = FindChild(GetTransform(), "Ending");
    if (!_platform) _platform = FindChild(GetTransform(), "Platform");
}

void TrackBuilder::BuildTrack() {
    FindReferences();
    if (platform::Transform* platformTransform = _platform.Get())
        platformTransform->SetLocalScale({1.0f, 1.0f, Length});
    if (platform::Transform* ending = _ending.Get()) ending->SetLocalPosition({0.0f, 0.0f, Length});

    platform::ParticleSystem* cubes = _backgroundCubes.Get();
    if (!cubes) return;
    // At Length 100 the second extent is 110 around a centre at 50, 5 units past each end.
    cubes->shape.scale = {20.0f, Length + 10.0f, 1.0f};
    cubes->shape.position = {0.0f, 0.0f, Length * 0.5f};
    // Halves go to the even neighbour: a track of 100 gets 62 cubes, not 63.
    const int count = std::max(0, static_cast<int>(std::nearbyint(BackgroundDensity * Length)));
    // The count is held at 0 or above, so a negative Length asks for no cubes.
    cubes->emission.SetBurst(0, platform::ParticleBurst{0.0f, count, 1, 0.01f});
    cubes->Play();
}
