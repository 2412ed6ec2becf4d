/*
 * Rewrites the label at each enabling, so an earlier win's text cannot linger.
 */
#include "ui/set_cleared_note.h"

#include "platform/ui/text_label.h"
#include "shared/shared_variable.h"

void SetClearedNote::OnEnable() {
    if (platform::TextLabel* text = label.Get())
        text->text = setCleared && setCleared->Value() ? kText : "";
}
