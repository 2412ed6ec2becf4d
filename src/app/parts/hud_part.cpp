/*
 * Builds what the player reads during a run: the coolness bar, the floating score changes, the
 * level label and the chapter banner. BuildHud comes first, because BuildLevelLabel hangs its
 * plate and text on the HUD object it returns. The banner gets a separate canvas and needs no HUD.
 * The builders only create objects and hand them shared variables and signals; the components do
 * the later updating.
 */
#include "app/parts/hud_part.h"

#include "app/procedural_assets.h"
#include "app/scene_building.h"
#include "gameplay/coolness_bar.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "ui/update_label_behaviour.h"

#include "app/hud_look.h"
#include "ui/chapter_banner.h"
#include "ui/score_popups.h"
#include "ui/screen_fit.h"
#include "ui/text_backing.h"

namespace app {
namespace {

using platform::SceneObject;

// The anchors stretch the fill over the whole bar, and the negative size takes 8 units off each
// axis: a 340 x 40 bar gets a 332 x 32 fill, leaving a 4 unit rim. It starts empty.
platform::Image& BarFill(SceneObject& barObject) {
    SceneObject& fillObject = Child(barObject, "Fill");
    auto& fillRect = fillObject.AddComponent<platform::RectTransform>();
    fillRect.anchorMin = {0.0f, 0.0f};
    fillRect.anchorMax = {1.0f, 1.0f};
    fillRect.sizeDelta = {-8.0f, -8.0f};
    auto& fill = fillObject.AddComponent<platform::Image>();
    fill.type = platform::ImageType::Filled;
    fill.fillAmount = 0.0f;
    fill.color = {1.0f, 0.35f, 0.75f, 1.0f};
    return fill;
}

// The background image is added first, then the fill and the emoji as children, and the
// CoolnessBar last, when the images it refers to exist.
CoolnessBar& BuildBar(SceneObject& hud, const HudDef& def) {
    SceneObject& barObject = KeepInSafeArea(Element(
        hud, "CoolnessBar", {{0.5f, 1.0f}, {-20.0f, -100.0f}, {340.0f, 40.0f}, {0.5f, 1.0f}}));
    // Scale 0 hides the children as well, while the object itself stays active.
    barObject.GetTransform().SetLocalScale(glm::vec3(0.0f));
    barObject.AddComponent<platform::Image>().color = {0.1f, 0.05f, 0.15f, 0.85f};
    platform::Image& fill = BarFill(barObject);
    SceneObject& emojiObject =
        Element(barObject, "Emoji", {{0.0f, 0.5f}, {-36.0f, 0.0f}, {64.0f, 64.0f}});
    auto& emoji = emojiObject.AddComponent<platform::Image>();
    auto& bar = barObject.AddComponent<CoolnessBar>();
    bar.barFill = platform::Ref<platform::Image>(fill);
    bar.emojiHolder = platform::Ref<platform::Image>(emoji);
    bar.emojis = EmojiSprites();
    bar.filterWin = def.filterWin;
    bar.totalCoolness = def.totalCoolness;
    bar.onWin = def.onWin;
    bar.onLose = def.onLose;
    // The goal is handed over as a number read now, with 0 when filterWin is null, whereas the
    // CoolnessBar above keeps the variable itself.
    AddBarGoalAndReadout(barObject, def.filterWin ? def.filterWin->Value() : 0.0f, def.coolness,
                         def.totalCoolness);
    AddBarStarMarks(barObject, def.twoStarShare, def.threeStarShare);
    return bar;
}

}  // namespace

HudHandles BuildHud(platform::Scene& scene, const HudDef& def) {
    SceneObject& hud = scene.CreateObject("HUD");
    auto& canvas = hud.AddComponent<platform::Canvas>();
    canvas.referenceResolution = def.referenceResolution;
    hud.AddComponent<ScreenFit>();
    canvas.renderMode = platform::CanvasRenderMode::ScreenSpaceCamera;
    canvas.worldCamera = def.worldCamera;
    // The bar hangs on the HUD object, so the canvas is set up before it.
    CoolnessBar& bar = BuildBar(hud, def);
    auto& popups = hud.AddComponent<ScorePopups>();
    popups.coolness = def.coolness;
    popups.anchor = def.door;
    // The popup labels are made once, empty and inactive, and ScorePopups gets references to the
    // whole set. Its array has kLabels places, so the loop must use the same constant.
    for (std::size_t i = 0; i < ScorePopups::kLabels; ++i) {
        auto& label =
            Label(hud, "ScorePopup", {{0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 60.0f}}, "", 48.0f);
        label.GetObject().SetActive(false);
        popups.labels[i] = platform::Ref<platform::TextLabel>(label);
    }
    return {hud, bar, popups};
}

LevelLabelHandles BuildLevelLabel(const LevelLabelDef& def) {
    // The plate first, so the label is drawn over it; a little wider than "Level 99".
    TextBacking& backing =
        AddTextBacking(*def.hud, "LevelLabelBacking",
                       {{0.0f, 1.0f}, {16.0f, -60.0f}, {200.0f, 60.0f}, {0.0f, 0.5f}});
    // The text starts at 30, which is 14 units inside the plate's left edge at 16. Its box is
    // wider than the plate, so left alignment is what keeps a short text on it.
    auto& levelLabel =
        Label(*def.hud, "LevelLabel",
              {{0.0f, 1.0f}, {30.0f, -60.0f}, {260.0f, 60.0f}, {0.0f, 0.5f}}, "", 40.0f);
    levelLabel.alignment = platform::TextAlignment::Left;
    // Plate and text are siblings under the HUD, so each has to be kept in the safe area; doing it
    // for one alone could pull them apart.
    KeepInSafeArea(backing.GetObject());
    KeepInSafeArea(levelLabel.GetObject());
    backing.label = platform::Ref<platform::TextLabel>(levelLabel);
    auto& behaviour =
        levelLabel.GetObject().AddComponent<Varnock::VUI::Shared::UpdateLabelBehaviour>();
    behaviour.label = platform::Ref<platform::TextLabel>(levelLabel);
    behaviour.levelPlaying = def.levelsPlayed;
    behaviour.levelPlayingRequired = true;
    behaviour.isToHideAtLevelEnd = def.hideAtLevelEnd;
    return {behaviour};
}

ChapterBannerHandles BuildChapterBanner(platform::Scene& scene, const ChapterBannerDef& def) {
    SceneObject& layer = scene.CreateObject("ChapterBannerCanvas");
    auto& canvas = layer.AddComponent<platform::Canvas>();
    canvas.referenceResolution = def.referenceResolution;
    canvas.renderMode = platform::CanvasRenderMode::ScreenSpaceCamera;
    canvas.worldCamera = def.worldCamera;
    // Under the HUD's bar and the menus.
    canvas.sortingOrder = -1;
    layer.AddComponent<ScreenFit>();
    // Below the bar and a tutorial's text, well above the door.
    // Wide enough for "Chapter 7: Obstacle course" on one line.
    const Placement place{{0.5f, 1.0f}, {0.0f, -360.0f}, {524.0f, 64.0f}};
    // Plate and text share one placement, so a change to it moves both. At 524 of the 540
    // reference units, 16 are left for the two side margins together.
    TextBacking& backing = AddTextBacking(layer, "ChapterBannerBacking", place);
    auto& label = Label(layer, "ChapterBanner", place, "", 34.0f, {1.0f, 0.9f, 0.55f, 1.0f});
    backing.label = platform::Ref<platform::TextLabel>(label);
    // Only the label is switched off here; the plate knows it through backing.label.
    label.GetObject().SetActive(false);
    auto& banner = layer.AddComponent<ChapterBanner>();
    banner.label = platform::Ref<platform::TextLabel>(label);
    return {banner};
}

}  // namespace app
