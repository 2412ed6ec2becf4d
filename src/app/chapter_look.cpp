/*
 * Dresses the scene for the current level: colours, lamps, disco ball, lighting, music and the
 * chapter banner. ApplyCurrentLevel reads the look from the level object's LevelData and passes
 * the room part to DressRoom; both recolour scene objects through Tint, which finds them by name.
 * Renaming an object in the scene therefore silently drops its colour.
 */
#include "app/chapter_look.h"

#include "effects/dance_floor_pulse.h"
#include "effects/music_loop.h"
#include "level_content/level_data.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "shared/shared_variable.h"
#include "ui/chapter_banner.h"
#include "utility/transform_find_deep.h"

namespace app {

// ApplyCurrentLevel dereferences all five without a check, so they must be set before it runs.
platform::RequiredReferences ChapterLookBehaviour::Required() const {
    return {platform::Require("currentLevelObject", currentLevelObject),
            platform::Require("camera", camera), platform::Require("music", music),
            platform::Require("danceFloor", danceFloor), platform::Require("banner", banner)};
}

// Every renderer named `name` under this object takes `color` (the two side walls, the lamps).
void ChapterLookBehaviour::Tint(const char* name, const glm::vec3& color) {
    // One deep search finds the first match, then its siblings are scanned for the same name, so
    // objects meant to share a colour must also share a parent. A match without a parent has its
    // own children scanned instead.
    platform::Transform* found =
        Varnock::TransformExtension::FindDeep(GetObject().GetTransform(), name);
    if (!found) return;
    platform::Transform& parent = found->Parent() ? *found->Parent() : *found;
    for (int i = 0; i < parent.ChildCount(); ++i) {
        platform::SceneObject& child = parent.GetChild(i).GetObject();
        if (child.Name() != name) continue;
        if (auto* renderer = child.GetComponent<platform::MeshRenderer>())
            renderer->color = glm::vec4(color, 1.0f);
    }
}

void ChapterLookBehaviour::DressRoom(const ChapterLook& look) {
    const ChapterRoom& room = look.room;
    Tint("ClubFloor", room.floor);
    Tint("BackWallPanels", room.backWall);
    Tint("NeonHigh", room.neon);
    Tint("NeonLow", room.neonLow);
    platform::Transform& self = GetObject().GetTransform();
    if (platform::Transform* ball = Varnock::TransformExtension::FindDeep(self, "DiscoBall"))
        ball->GetObject().SetActive(room.discoBall);
    if (platform::Transform* lamps = Varnock::TransformExtension::FindDeep(self, "Lamps")) {
        // Lamps are optional in a look: without a colour the whole group is switched off and its
        // old tint is left alone.
        lamps->GetObject().SetActive(room.lamps.has_value());
        if (room.lamps) Tint("Lamp", *room.lamps);
    }
}

void ChapterLookBehaviour::ApplyCurrentLevel() {
    const platform::SceneObject* level = currentLevelObject->Get();
    const LevelData* data = level ? level->GetComponent<LevelData>() : nullptr;
    // A missing level or one without LevelData gets the default look, so the previous level's
    // colours do not linger.
    const ChapterLook look = data ? data->look : ChapterLook{};
    Tint("Carpet", look.carpet);
    Tint("ClubCarpet", look.carpet);
    for (const char* wall : {"Facade", "LeftWall", "RightWall"}) Tint(wall, look.walls);
    DressRoom(look);

    camera->keyLight = look.light.color * look.light.intensity;
    camera->backgroundColor = glm::vec4(look.light.fog, 1.0f);
    music->PlayStyle(look.music);
    // The floor takes its beat rate from the same music entry, which keeps the pulse at the
    // music's tempo.
    danceFloor->beatsPerSecond = look.music.beatsPerSecond;

    const bool opensChapter = data && data->chapter && data->chapter->first;
    // Set on every call, since the empty text replaces a banner left by an earlier level when this
    // one does not open a chapter.
    banner->SetText(opensChapter
                        ? ChapterBanner::ChapterText(data->chapter->index, data->chapter->name)
                        : std::string());
}

}  // namespace app
