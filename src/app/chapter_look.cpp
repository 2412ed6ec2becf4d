#include "app/chapter_look.h"

#include "level_content/level_data.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/render/mesh_renderer.h"
#include "shared/shared_variable.h"
#include "utility/transform_find_deep.h"

namespace app {

platform::RequiredReferences ChapterLookBehaviour::Required() const {
    return {platform::Require("currentLevelObject", currentLevelObject)};
}

void ChapterLookBehaviour::ApplyCurrentLevel() {
    const platform::SceneObject* level = currentLevelObject->Get();
    const LevelData* data = level ? level->GetComponent<LevelData>() : nullptr;
    const ChapterLook look = data ? data->look : ChapterLook{};
    auto tint = [this](const char* name, const glm::vec3& color) {
        platform::Transform* found =
            Varnock::TransformExtension::FindDeep(GetObject().GetTransform(), name);
        if (!found) return;
        if (auto* renderer = found->GetObject().GetComponent<platform::MeshRenderer>())
            renderer->color = glm::vec4(color, 1.0f);
    };
    tint("Carpet", look.carpet);
    for (const char* wall : {"Facade", "LeftWall", "RightWall"}) tint(wall, look.walls);
}

}  // namespace app
