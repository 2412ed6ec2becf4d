/*
 * Builds the label text on request from the shared values: a changed level number shows after the
 * next ShowLabel call, and HideLabel clears text but not the number.
 */
#include "ui/update_label_behaviour.h"

namespace Varnock::VUI::Shared {

platform::RequiredReferences UpdateLabelBehaviour::Required() const {
    using platform::Require;
    return {Require("label", label), Require("isToHideAtLevelEnd", isToHideAtLevelEnd),
            Require("levelPlaying", levelPlaying)};
}

void UpdateLabelBehaviour::ShowLabel() {
    label->text = prependLabel + " " + std::to_string(levelPlaying->Value());
}

void UpdateLabelBehaviour::HideLabel() {
    if (isToHideAtLevelEnd->Value()) label->text.clear();
}

}  // namespace Varnock::VUI::Shared
