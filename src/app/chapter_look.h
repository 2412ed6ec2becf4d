#pragma once

#include "platform/core/component.h"

class SharedObject;

namespace app {

/// Dresses the scenery in the look of the current level's chapter when a level has loaded: the
/// carpet's colour and the tint of the club's facade and side walls, found by name under this
/// object (the track: "Carpet", "Facade", "LeftWall", "RightWall").
class ChapterLookBehaviour : public platform::Component {
public:
    /// The loader's current level instance. Required.
    SharedObject* currentLevelObject = nullptr;

    platform::RequiredReferences Required() const override;
    void ApplyCurrentLevel();
};

}  // namespace app
