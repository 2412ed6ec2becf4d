#pragma once

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/object.h"

class ChapterBanner;
class DanceFloorPulse;
class MusicBehaviour;
class SharedObject;
struct ChapterLook;
namespace platform {
class Camera;
}

namespace app {

/// Dresses the game in the look and the sound of the current level's chapter when a level has
/// loaded: the carpet's colour (on the street and on into the club), the tint of the club's
/// facade and side walls, the club's floor, back wall, neon and decoration (found by name under
/// this object, the track), the camera's key light and fog, the music's variation with the dance
/// floor's beat, and the chapter's banner text when the level opens a chapter.
class ChapterLookBehaviour : public platform::Component {
public:
    /// The loader's current level instance. Required.
    SharedObject* currentLevelObject = nullptr;
    /// The main camera (light and fog), the music, the dance floor and the banner. Required.
    platform::Ref<platform::Camera> camera;
    platform::Ref<MusicBehaviour> music;
    platform::Ref<DanceFloorPulse> danceFloor;
    platform::Ref<ChapterBanner> banner;

    platform::RequiredReferences Required() const override;
    void ApplyCurrentLevel();

private:
    void Tint(const char* name, const glm::vec3& color);
    void DressRoom(const ChapterLook& look);
};

}  // namespace app
