/*
 * Polls both shares each frame and moves a mark's anchors only when its clamped share differs from
 * the last one stored.
 */
#include "ui/star_marks.h"

#include <algorithm>

#include "platform/ui/rect_transform.h"
#include "shared/shared_variable.h"

void StarMarks::OnUpdate() {
    const std::array<SharedFloat*, 2> shares{twoStarShare, threeStarShare};
    for (std::size_t i = 0; i < marks.size(); ++i) {
        if (!shares[i]) continue;
        const float share = std::clamp(shares[i]->Value(), 0.0f, 1.0f);
        // The initial -1 lies outside the clamped range, so the first pass always gets through.
        if (share == shown_[i]) continue;
        shown_[i] = share;
        if (platform::RectTransform* rect = marks[i].Get())
            rect->anchorMin.x = rect->anchorMax.x = share;
    }
}
