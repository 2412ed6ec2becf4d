#pragma once

#include <glm/glm.hpp>

#include "platform/core/object.h"

class ChapterBanner;
class ConstBool;
class CoolnessBar;
class ScorePopups;
class SharedFloat;
class SharedInt;
class Signal;
namespace platform {
class Camera;
class Scene;
class SceneObject;
class Transform;
}  // namespace platform
namespace Varnock::VUI::Shared {
class UpdateLabelBehaviour;
}

namespace app {

/// The heads-up display: a canvas on the 540 x 960 reference screen with the coolness bar,
/// which fills with the score's share and decides the level at the end of the track.
struct HudDef {
    glm::vec2 referenceResolution{540.0f, 960.0f};
    /// The camera the HUD is drawn with, so the black fades between levels cover it too.
    platform::Ref<platform::Camera> worldCamera;
    SharedFloat* filterWin = nullptr;
    /// The current level's shares of two and three stars, marked on the bar.
    SharedFloat* twoStarShare = nullptr;
    SharedFloat* threeStarShare = nullptr;
    SharedInt* coolness = nullptr;
    SharedInt* totalCoolness = nullptr;
    Signal* onWin = nullptr;
    Signal* onLose = nullptr;
    /// Where the score's floating changes start (the door).
    platform::Ref<platform::Transform> door;
};

struct HudHandles {
    platform::Ref<platform::SceneObject> hud;
    platform::Ref<CoolnessBar> bar;
    /// The floating "+N" / "-N" over the door.
    platform::Ref<ScorePopups> popups;
};

/// "HUD" with "CoolnessBar" below it (hidden at scale 0 until a run starts).
HudHandles BuildHud(platform::Scene& scene, const HudDef& def);

/// The player-facing level number in the top-left corner.
struct LevelLabelDef {
    platform::Ref<platform::SceneObject> hud;
    SharedInt* levelsPlayed = nullptr;
    ConstBool* hideAtLevelEnd = nullptr;
};

struct LevelLabelHandles {
    platform::Ref<Varnock::VUI::Shared::UpdateLabelBehaviour> label;
};

/// "LevelLabel" under the HUD.
LevelLabelHandles BuildLevelLabel(const LevelLabelDef& def);

/// The chapter's banner over the street at the start of a level that opens a chapter.
struct ChapterBannerDef {
    glm::vec2 referenceResolution{540.0f, 960.0f};
    platform::Ref<platform::Camera> worldCamera;
};

struct ChapterBannerHandles {
    platform::Ref<ChapterBanner> banner;
};

/// "ChapterBannerCanvas", a canvas of its own under the menus (so it is no HUD panel), with the
/// banner's plate and text.
ChapterBannerHandles BuildChapterBanner(platform::Scene& scene, const ChapterBannerDef& def);

}  // namespace app
