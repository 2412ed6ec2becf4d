/*
 * Derives the plate's alpha from the label's state on start and in each late update.
 */
#include "ui/text_backing.h"

#include "platform/ui/image.h"
#include "platform/ui/text_label.h"

platform::RequiredReferences TextBacking::Required() const {
    return {platform::Require("label", label), platform::Require("plate", plate)};
}

void TextBacking::Follow() {
    const platform::TextLabel* text = label.Get();
    platform::Image* backing = plate.Get();
    if (!backing) return;
    const bool shown = text && text->IsActiveAndEnabled() && !text->text.empty();
    // With opacity 0.65, a label at alpha 0.5 gives 0.325.
    backing->color.a = shown ? opacity * text->color.a : 0.0f;
}
