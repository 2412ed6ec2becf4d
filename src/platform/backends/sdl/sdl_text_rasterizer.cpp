#include <algorithm>
#include <array>
#include <cstring>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include "platform/backends/gl/text_rasterizer.h"

namespace platform::gl {
namespace {

/// SDL_ttf, started and stopped once per rasteriser, with the font opened at each pixel size
/// the first time it is asked for.
class SdlTtfRasterizer final : public TextRasterizer {
public:
    ~SdlTtfRasterizer() override {
        for (TTF_Font* font : fonts_)
            if (font) TTF_CloseFont(font);
        if (started_) TTF_Quit();
    }

    bool Open(const std::filesystem::path& fontFile, std::string& error) override {
        fontFile_ = fontFile;
        // Counted by SDL_ttf: every back end starts and stops it once.
        if (TTF_Init() != 0) {
            error = std::string("SDL_ttf cannot start: ") + TTF_GetError();
            return false;
        }
        started_ = true;
        if (!Font(32)) {
            error = fontFile_.string() + ": cannot open the font: " + TTF_GetError();
            return false;
        }
        return true;
    }

    bool Render(const std::string& text, int pixelSize, int wrap, TextAlignment alignment,
                TextBitmap& out) override {
        TTF_Font* font = Font(pixelSize);
        if (!font) return false;
        TTF_SetFontWrappedAlign(font, alignment == TextAlignment::Left ? TTF_WRAPPED_ALIGN_LEFT
                                      : alignment == TextAlignment::Right
                                          ? TTF_WRAPPED_ALIGN_RIGHT
                                          : TTF_WRAPPED_ALIGN_CENTER);
        const SDL_Color white{255, 255, 255, 255};
        SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(
            font, text.c_str(), white, static_cast<Uint32>(std::max(wrap, 0)));
        if (!rendered) return false;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(rendered);
        if (!rgba) return false;
        out.width = rgba->w;
        out.height = rgba->h;
        out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
        const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
        for (int row = 0; row < out.height; ++row)
            std::memcpy(out.rgba.data() + static_cast<std::size_t>(row) * out.width * 4,
                        pixels + static_cast<std::size_t>(row) * rgba->pitch,
                        static_cast<std::size_t>(out.width) * 4);
        SDL_FreeSurface(rgba);
        return true;
    }

private:
    static constexpr int kSmallestSize = 4;
    static constexpr int kLargestSize = 512;

    TTF_Font* Font(int pixelSize) {
        pixelSize = std::clamp(pixelSize, kSmallestSize, kLargestSize);
        TTF_Font*& font = fonts_[static_cast<std::size_t>(pixelSize - kSmallestSize)];
        if (!font) font = TTF_OpenFont(fontFile_.c_str(), pixelSize);
        return font;
    }

    std::filesystem::path fontFile_;
    bool started_ = false;
    // By pixel size: a label first drawn at a new size in play finds its slot without the
    // program allocating (SDL_ttf's opening of the font is the library's own).
    std::array<TTF_Font*, kLargestSize - kSmallestSize + 1> fonts_{};
};

}  // namespace

std::unique_ptr<TextRasterizer> MakeTextRasterizer() {
    return std::make_unique<SdlTtfRasterizer>();
}

}  // namespace platform::gl
