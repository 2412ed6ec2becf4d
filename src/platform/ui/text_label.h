#pragma once

#include <cstddef>
#include <string>

#include "platform/ui/graphic.h"

namespace platform {

enum class TextAlignment { Left, Center, Right };

/// A line (or lines) of text in the user interface. Its colour's alpha is its opacity.
class TextLabel : public Graphic {
public:
    /// Characters a label holds without allocating: what the game writes into labels in play
    /// (scores, shares, a tutorial line) is a short line, so a label is made with room for it.
    static constexpr std::size_t kTextRoom = 64;

    TextLabel() {
        color = {0.0f, 0.0f, 0.0f, 1.0f};
        text.reserve(kTextRoom);
        ++live_;
    }
    ~TextLabel() override { --live_; }

    const TextLabel* AsTextLabel() const override { return this; }

    /// Sets the text printf-style, in place: no allocation for a text within kTextRoom (a
    /// longer one is cut there).
    [[gnu::format(printf, 2, 3)]] void SetFormatted(const char* format, ...);
    /// Labels that exist now: a renderer makes room for the texts of all of them.
    static std::size_t LiveCount() { return live_; }

    std::string text;
    /// Height of a line in canvas units.
    float fontSize = 36.0f;
    TextAlignment alignment = TextAlignment::Center;

private:
    // Components live on the main thread only.
    static inline std::size_t live_ = 0;
};

}  // namespace platform
