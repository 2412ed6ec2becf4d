#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text_label.h"
#include "shared/shared_variable.h"
#include "ui/tutorial_type.h"

namespace Varnock::VUI::Shared {

/// Shows, animates and hides one tutorial animation in an image and a text label on the HUD.
/// The overlay is showing exactly while the image's object is active in itself; the text box
/// is the label's parent object. All public fields are designer-set and required.
class TutorialManager : public platform::Component {
public:
    /// Tint of the image and the text at every picture.
    glm::vec4 tutorialColor{1.0f};
    /// Playback speed factor: 1 normal, 2 twice as fast, 0 holds the picture.
    SharedFloat* speedMultiplier = nullptr;
    /// Whether the text box shows with the pictures.
    SharedBool* isToShowTutorialText = nullptr;
    TutorialType* tutorialType = nullptr;
    platform::Ref<platform::Image> image;
    platform::Ref<platform::TextLabel> tutorialTextUI;
    platform::RequiredReferences Required() const override;

    /// Starts from the first picture (also when already showing) and shows the overlay.
    void Show();
    /// Hides the image and the text box; playback stops.
    void Hide();
    /// Counts the picture's time down on game time (held while paused); at most one picture
    /// change per frame, and the new picture gets its full time.
    void OnUpdate() override;

    /// Seconds left on the current picture.
    float TimeLeft() const { return tempTimeFrame; }

private:
    void ShowCurrent();
    platform::SceneObject& TextBox() const;

    std::string tutorialDescription;
    float tempTimeFrame = 0.0f;
    std::shared_ptr<const platform::Sprite> tempSprite;
};

}  // namespace Varnock::VUI::Shared
