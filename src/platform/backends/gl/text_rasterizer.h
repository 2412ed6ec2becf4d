#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/text_label.h"

namespace platform::gl {

/// A label's text as a picture: white, the glyphs in alpha, RGBA rows from the top down.
struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

/// Turns text into pictures with one TrueType font: SDL_ttf on the desktop, stb_truetype in the
/// browser. The text texture cache uploads what it makes.
class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;
    /// Opens `fontFile`; false with the reason in `error`.
    virtual bool Open(const std::filesystem::path& fontFile, std::string& error) = 0;
    /// Renders UTF-8 `text` at `pixelSize`, wrapped at `wrap` pixels (0: only at line breaks),
    /// each line placed by `alignment`. False when nothing could be made.
    virtual bool Render(const std::string& text, int pixelSize, int wrap, TextAlignment alignment,
                        TextBitmap& out) = 0;
};

/// This platform's rasteriser (defined by the back end that is linked in).
std::unique_ptr<TextRasterizer> MakeTextRasterizer();

}  // namespace platform::gl
