#pragma once

#include <array>

#include "platform/core/component.h"
#include "platform/core/object.h"

class SharedFloat;
namespace platform {
class RectTransform;
}

/// Keeps the coolness bar's two- and three-star marks at the current level's star shares,
/// moving them when a level publishes other shares (never per frame otherwise). A mark at a
/// share of 1 or more stands at the bar's end.
class StarMarks : public platform::Component {
public:
    SharedFloat* twoStarShare = nullptr;
    SharedFloat* threeStarShare = nullptr;
    /// The marks for two and three stars, children of the bar anchored at a point.
    std::array<platform::Ref<platform::RectTransform>, 2> marks;

    void OnUpdate() override;

private:
    std::array<float, 2> shown_{-1.0f, -1.0f};
};
