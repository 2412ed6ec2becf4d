/*
 * Plays a flip-book whose position lives in the TutorialType asset. Show rewinds it and fetches
 * the first picture, OnUpdate fetches the next one whenever the time runs out, and ShowCurrent
 * copies the fetched values to the image and label. Hide only deactivates the objects, which is
 * also what stops OnUpdate.
 */
#include "ui/tutorial_manager.h"

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/world.h"

namespace Varnock::VUI::Shared {

platform::RequiredReferences TutorialManager::Required() const {
    using platform::Require;
    return {Require("speedMultiplier", speedMultiplier),
            Require("isToShowTutorialText", isToShowTutorialText),
            Require("tutorialType", tutorialType), Require("image", image),
            Require("tutorialTextUI", tutorialTextUI)};
}

// A label without a parent serves as its own text box.
platform::SceneObject& TutorialManager::TextBox() const {
    platform::Transform& label = tutorialTextUI->GetTransform();
    return label.Parent() ? label.Parent()->GetObject() : label.GetObject();
}

void TutorialManager::ShowCurrent() {
    image->sprite = tempSprite;
    tutorialTextUI->text = tutorialDescription;
    image->color = tutorialColor;
    tutorialTextUI->color = tutorialColor;
    // Comes after the sprite is assigned, because the native size is taken from it.
    image->SetNativeSize();
}

void TutorialManager::Show() {
    // The asset keeps its position between showings, so without the reset playback would resume
    // midway.
    tutorialType->Reset();
    tutorialType->GetSprite(tempSprite, tempTimeFrame, tutorialDescription);
    ShowCurrent();
    image->GetObject().SetActive(true);
    TextBox().SetActive(isToShowTutorialText->Value());
}

void TutorialManager::OnUpdate() {
    if (!image->GetObject().ActiveSelf()) return;
    // At speed 2, a picture of 0.5 seconds lasts 0.25 seconds of game time.
    tempTimeFrame -= GetWorld().GetTime().deltaTime * speedMultiplier->Value();
    if (tempTimeFrame > 0.0f) return;
    // The overshoot past zero is dropped: the new picture gets its whole time.
    tutorialType->GetSprite(tempSprite, tempTimeFrame, tutorialDescription);
    ShowCurrent();
    TextBox().SetActive(isToShowTutorialText->Value());
}

void TutorialManager::Hide() {
    image->GetObject().SetActive(false);
    TextBox().SetActive(false);
}

}  // namespace Varnock::VUI::Shared
