/*
 * Adds the small pieces that sit on the HUD: the goal line, share readout and star marks of the
 * bar, and a dark plate behind text. The functions build child elements in code, then attach a
 * component that holds the shared variables or the element it works on. The goal line is placed
 * once from a plain number, while the readout and the star marks are given shared variables to
 * follow.
 */
#include "app/hud_look.h"

#include "app/procedural_assets.h"
#include "app/scene_building.h"
#include "platform/core/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "ui/result_summary.h"
#include "ui/star_marks.h"
#include "ui/text_backing.h"

namespace app {
namespace {

// Both anchors are the same point, so the element keeps the given size and sits at a share of its
// parent: an x anchor of 0.6 means 60% of the parent's width.
platform::RectTransform& Place(platform::SceneObject& object, glm::vec2 anchor, glm::vec2 position,
                               glm::vec2 size, glm::vec2 pivot = glm::vec2(0.5f)) {
    auto& rect = object.AddComponent<platform::RectTransform>();
    rect.anchorMin = rect.anchorMax = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    rect.pivot = pivot;
    return rect;
}

}  // namespace

void AddBarGoalAndReadout(platform::SceneObject& bar, float winShare, SharedInt* coolness,
                          SharedInt* totalCoolness) {
    // The fill runs inside a 4-unit border, so the goal sits at the same share of the inside.
    platform::SceneObject& marker = Child(bar, "WinMarker");
    // The line is not tied to a variable, so it stays at the winShare passed in at build time.
    Place(marker, {winShare, 0.5f}, {0.0f, 0.0f}, {6.0f, 54.0f});
    auto& line = marker.AddComponent<platform::Image>();
    line.color = {1.0f, 0.82f, 0.2f, 1.0f};
    line.raycastTarget = false;
    platform::SceneObject& star = Child(marker, "GoalStar");
    Place(star, {0.5f, 1.0f}, {0.0f, 8.0f}, {30.0f, 30.0f});
    auto& starImage = star.AddComponent<platform::Image>();
    starImage.sprite = IconSprite(Icon::Star);
    starImage.color = {1.0f, 0.82f, 0.2f, 1.0f};
    starImage.raycastTarget = false;

    platform::SceneObject& readout = Child(bar, "ShareReadout");
    // The left-edge pivot on the bar's right end makes the readout start 10 units past the bar and
    // end at 106.
    Place(readout, {1.0f, 0.5f}, {10.0f, 0.0f}, {96.0f, 40.0f}, {0.0f, 0.5f});
    auto& backing = readout.AddComponent<platform::Image>();
    backing.sprite = IconSprite(Icon::Backdrop);
    backing.color = {0.1f, 0.05f, 0.15f, 0.85f};
    backing.raycastTarget = false;
    platform::SceneObject& text = Child(readout, "Text");
    Place(text, {0.5f, 0.5f}, {0.0f, 0.0f}, {96.0f, 40.0f});
    auto& label = text.AddComponent<platform::TextLabel>();
    label.fontSize = 28.0f;
    label.color = glm::vec4(1.0f);
    label.raycastTarget = false;
    label.text = "0%";
    auto& share = readout.AddComponent<ShareReadout>();
    share.coolness = coolness;
    share.totalCoolness = totalCoolness;
    share.label = platform::Ref<platform::TextLabel>(label);
}

void AddBarStarMarks(platform::SceneObject& bar, SharedFloat* twoStarShare,
                     SharedFloat* threeStarShare) {
    auto& marks = bar.AddComponent<StarMarks>();
    marks.twoStarShare = twoStarShare;
    marks.threeStarShare = threeStarShare;
    const char* names[] = {"TwoStarMark", "ThreeStarMark"};
    for (int i = 0; i < 2; ++i) {
        const int stars = i + 2;
        platform::SceneObject& marker = Child(bar, names[i]);
        // Placed at the end until the first level publishes its shares.
        auto& rect = Place(marker, {1.0f, 0.5f}, {0.0f, 0.0f}, {4.0f, 48.0f});
        // Slot 0 holds the two-star mark and slot 1 the three-star mark; the names above follow
        // the same order.
        marks.marks[static_cast<std::size_t>(i)] = platform::Ref<platform::RectTransform>(rect);
        auto& line = marker.AddComponent<platform::Image>();
        line.color = {1.0f, 0.82f, 0.2f, 0.8f};
        line.raycastTarget = false;
        for (int k = 0; k < stars; ++k) {
            platform::SceneObject& star = Child(marker, "Star");
            // Centres the row on the line: two stars sit at -6.5 and 6.5, three at -13, 0 and 13.
            // At 16 units wide and 13 apart, neighbours overlap by 3.
            Place(star, {0.5f, 1.0f}, {(k - 0.5f * (stars - 1)) * 13.0f, 8.0f}, {16.0f, 16.0f});
            auto& image = star.AddComponent<platform::Image>();
            image.sprite = IconSprite(Icon::Star);
            image.color = {1.0f, 0.82f, 0.2f, 1.0f};
            image.raycastTarget = false;
        }
    }
}

TextBacking& AddTextBacking(platform::SceneObject& object) {
    auto& plate = Picture(object, IconSprite(Icon::Backdrop), false);
    // The alpha of 0 keeps the plate invisible at first; TextBacking gets a reference to it below.
    plate.color = {0.08f, 0.03f, 0.12f, 0.0f};
    auto& backing = object.AddComponent<TextBacking>();
    backing.plate = platform::Ref<platform::Image>(plate);
    return backing;
}

// Creates the named element first, then gives it the plate and the component as above.
TextBacking& AddTextBacking(platform::SceneObject& parent, const char* name,
                            const Placement& place) {
    return AddTextBacking(Element(parent, name, place));
}

}  // namespace app
