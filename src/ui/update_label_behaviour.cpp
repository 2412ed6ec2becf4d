/*
 * Formats the shared level number into the label on request and clears it at the level's end if
 * the setting says so; nothing here runs per frame.
 */
#include "ui/update_label_behaviour.h"

#include "platform/core/log.h"

namespace Varnock::VUI::Shared {

platform::RequiredReferences UpdateLabelBehaviour::Required() const {
    using platform::Require;
    platform::RequiredReferences required = {Require("label", label),
                                             Require("isToHideAtLevelEnd", isToHideAtLevelEnd)};
    // Listed only on demand, so that otherwise a missing variable gets as far as ShowLabel, which
    // reports it on the label.
    if (levelPlayingRequired) required.push_back(Require("levelPlaying", levelPlaying));
    return required;
}

void UpdateLabelBehaviour::ShowLabel() {
    if (!levelPlaying) {
        platform::log::Error(
            "UpdateLabelBehaviour: no level variable; connect levelPlaying in "
            "the LevelLabel scene object");
        label->text = "Error:nullRef";
        return;
    }
    // With "Level" and 3 this reads "Level 3".
    label->text = prependLabel + " " + std::to_string(levelPlaying->Value());
}

void UpdateLabelBehaviour::HideLabel() {
    if (isToHideAtLevelEnd->Value()) label->text.clear();
}

}  // namespace Varnock::VUI::Shared
