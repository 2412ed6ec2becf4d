#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/text_label.h"
#include "shared/shared_variable.h"

namespace Varnock::VUI::Shared {

/// Writes the level label ("Level 3") from a shared level number and can blank it when the
/// level ends.
class UpdateLabelBehaviour : public platform::Component {
public:
    /// The word before the number.
    /// The word before the number; the result card names the level with the same one.
    static constexpr const char* kLevelWord = "Level";
    std::string prependLabel = kLevelWord;
    /// Designer-set, required: where the text goes.
    platform::Ref<platform::TextLabel> label;
    /// Designer-set, required: whether HideLabel blanks the label.
    ConstBool* isToHideAtLevelEnd = nullptr;
    /// Designer-set: the level number shown. Without it ShowLabel logs an error and the label
    /// reads "Error:nullRef", unless `levelPlayingRequired` makes it a composition fault.
    SharedInt* levelPlaying = nullptr;
    /// Whether a missing `levelPlaying` stops the build (the game's own HUD, which always
    /// connects it) rather than showing the error on the label.
    bool levelPlayingRequired = false;
    platform::RequiredReferences Required() const override;

    /// prependLabel, a space and the level number, as it is.
    void ShowLabel();
    /// Empties the label when isToHideAtLevelEnd is set.
    void HideLabel();
};

}  // namespace Varnock::VUI::Shared
