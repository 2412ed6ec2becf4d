#pragma once

#include <string>

#include "platform/ui/graphic.h"

namespace platform {

enum class TextAlignment { Left, Center, Right };

/// A line (or lines) of text in the user interface. Its colour's alpha is its opacity.
class TextLabel : public Graphic {
public:
    TextLabel() { color = {0.0f, 0.0f, 0.0f, 1.0f}; }

    const TextLabel* AsTextLabel() const override { return this; }

    std::string text;
    /// Height of a line in canvas units.
    float fontSize = 36.0f;
    TextAlignment alignment = TextAlignment::Center;
};

}  // namespace platform
