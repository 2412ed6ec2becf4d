#pragma once

#include "platform/core/component.h"
#include "platform/core/object_template.h"
#include "platform/core/routine.h"
#include "shared/asset_list.h"
#include "shared/shared_variable.h"
#include "shared/signal.h"

namespace Varnock::LevelManager {

/// Replaces the current level instance with a fresh instance of the level template at an index
/// of the level set, over up to three frames: destroy the old instance (and wait a frame, so it
/// has left the scene), instantiate the new one and publish it in `currentLevelObject`, wait a
/// frame (so its components have run their first frame), raise `onLevelLoaded`.
///
/// Only the latest request counts: a request made while a load is under way stops that load
/// (an instance it already made is destroyed by the new load), so one request sequence ends with
/// one level in the scene and one `onLevelLoaded`. An index outside the level set, or an entry
/// that is not a template, is refused with an error and changes nothing.
class LevelLoaderAsync : public platform::Component {
public:
    // Designer-set; the level debugger hands over the level set on its first frame.
    ObjectList* levelSet = nullptr;
    Signal* onLevelLoaded = nullptr;
    /// The level instance now in the scene; the level controller reads the same asset.
    SharedObject* currentLevelObject = nullptr;
    /// When set, a request only records its index; LoadAfterSignal then loads it.
    bool waitSignalBeforeLoad = false;
    /// The index recorded by the last request made while waitSignalBeforeLoad was set.
    int levelToLoad = 0;

    void StartLoadingLevel(int levelIndex);
    /// Loads levelToLoad (0 when nothing was recorded).
    void LoadAfterSignal();

    /// True while a load routine is under way.
    bool IsLoading() const;

private:
    /// The template at `levelIndex`, or nullptr (with an error) when there is none.
    const platform::ObjectTemplate* TemplateAt(int levelIndex) const;
    void BeginLoad(int levelIndex);
    platform::Routine LoadLevel(int levelIndex);

    platform::RoutineHandle loading_;
};

}  // namespace Varnock::LevelManager
