#pragma once

#include <utility>
#include <vector>

#include "level_content/item.h"
#include "level_content/item_library.h"
#include "level_content/level_saved_data.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"

class LevelController;

/// Furnishes a club from a room record and swaps arriving characters for the furnishing. Every
/// record of the room gets a hidden, frozen copy of its kind under `charactersHolder`, standing
/// at the place of that kind's first record. An arriving item glides (0.25 s) into the pose of
/// a free copy of its own kind, and 0.25 s of game time later is removed while the copy is
/// shown in its place. The three public operations are for designers to bind.
class ClubPlacer : public platform::Component {
public:
    /// Turns kinds into templates.
    const ItemLibrary* library = nullptr;
    /// The room record in use; replaced by AssignAllFurniture.
    const LevelSavedData* roomData = nullptr;
    /// Designer-set; nothing reads it.
    LevelController* controller = nullptr;
    /// Parent of the copies and of the arriving items.
    platform::Ref<platform::Transform> charactersHolder;

    /// Seconds of the glide into a copy's pose, and of the wait before the swap after it.
    static constexpr float kGlideSeconds = 0.25f;
    static constexpr float kSwapDelaySeconds = 0.25f;

    /// Clears the club and furnishes it from `data`.
    void AssignAllFurniture(const LevelSavedData* data);
    /// Takes an arriving item into the club: under the holder (world placement kept), collider
    /// off, then onto the first free copy of its kind. Without a free copy it stays where it is.
    void MoveCharacterToPosition(platform::SceneObject& obj);
    /// Forgets every copy and destroys every child of the holder (at the end of the frame).
    void ClearClub();

    /// Copies in the order they were added, with whether an arrival has taken each.
    const std::vector<std::pair<platform::Ref<Item>, bool>>& Furniture() const {
        return _furnitureData;
    }

private:
    void AddCharacter(ItemType type);
    platform::Routine DestroyTrackFurniture(platform::Ref<platform::SceneObject> obj,
                                            platform::Ref<Item> item);

    std::vector<std::pair<platform::Ref<Item>, bool>> _furnitureData;
};
