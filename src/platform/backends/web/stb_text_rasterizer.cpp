// Text for the browser build: the same TrueType font as the desktop, rendered with
// stb_truetype (the browser has no SDL_ttf), wrapped and aligned as SDL_ttf does it.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/backends/gl/text_rasterizer.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace platform::gl {
namespace {

// The next code point of UTF-8 `text` from `at` (a bad byte counts as U+FFFD).
int NextCodePoint(const std::string& text, std::size_t& at) {
    // Always moves `at` forward by at least one byte, which is what ends the loop in Layout; `at`
    // must be inside the text on entry. The lead byte tells how many bytes follow, and each adds
    // six bits: E2 82 AC starts with 2, becomes 130, then 8364, which is U+20AC.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at++);
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (lead >= 0x80 && lead < 0xC0) return 0xFFFD;
    int code = extra == 3   ? lead & 0x07
               : extra == 2 ? lead & 0x0F
               : extra == 1 ? lead & 0x1F
                            : lead;
    while (extra-- > 0) {
        // A sequence cut short leaves `at` on the byte that broke it, so that byte is read next as
        // a start of its own.
        if (at >= text.size() || (byte(at) & 0xC0) != 0x80) return 0xFFFD;
        code = (code << 6) | (byte(at++) & 0x3F);
    }
    return code;
}

// Draws text in two passes: Layout splits it into measured lines, then Render draws their glyphs
// into a coverage map and turns that into RGBA. Open must have succeeded before Render is called,
// since the metrics and glyphs come from the font it sets up.
class StbTextRasterizer final : public TextRasterizer {
public:
    bool Open(const std::filesystem::path& fontFile, std::string& error) override {
        std::ifstream in(fontFile, std::ios::binary);
        // stb_truetype keeps a pointer to these bytes instead of copying them, so fontData_ must
        // stay unchanged for as long as font_ is used. A file that cannot be read leaves it empty
        // and is caught by the check below.
        fontData_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (fontData_.empty() ||
            !stbtt_InitFont(&font_, reinterpret_cast<const unsigned char*>(fontData_.data()),
                            stbtt_GetFontOffsetForIndex(
                                reinterpret_cast<const unsigned char*>(fontData_.data()), 0))) {
            error = fontFile.string() + ": cannot open the font";
            return false;
        }
        return true;
    }

    bool Render(const std::string& text, int pixelSize, int wrap, TextAlignment alignment,
                TextBitmap& out) override {
        pixelSize = std::clamp(pixelSize, 4, 512);
        // SDL_ttf's pixel size is the em square.
        const float scale = stbtt_ScaleForMappingEmToPixels(&font_, static_cast<float>(pixelSize));
        int ascent = 0, descent = 0, lineGap = 0;
        stbtt_GetFontVMetrics(&font_, &ascent, &descent, &lineGap);
        // The descent is negative in the font's units, so subtracting it adds to the height.
        // Ascent 1600, descent -400 and no gap at a scale of 1/64 give 31.25, rounded up to 32,
        // with the baseline 25 rows down.
        const int lineHeight = static_cast<int>(std::ceil((ascent - descent + lineGap) * scale));
        const int baseline = static_cast<int>(std::ceil(ascent * scale));

        std::vector<Line> lines = Layout(text, scale, wrap);
        // Starting from 1 keeps the bitmap from being empty: empty text still gives one line, one
        // pixel wide.
        int width = 1;
        for (const Line& line : lines)
            width = std::max(width, static_cast<int>(std::ceil(line.width)));
        const int height = std::max(1, static_cast<int>(lines.size()) * lineHeight);

        std::vector<std::uint8_t> alpha(static_cast<std::size_t>(width) * height, 0);
        for (std::size_t row = 0; row < lines.size(); ++row) {
            const Line& line = lines[row];
            float x = alignment == TextAlignment::Left    ? 0.0f
                      : alignment == TextAlignment::Right ? width - line.width
                                                          : (width - line.width) * 0.5f;
            const int y = static_cast<int>(row) * lineHeight + baseline;
            // Reset for each line, so its first glyph is not kerned against the end of the line
            // before.
            int previous = 0;
            for (int code : line.codes) {
                const int glyph = stbtt_FindGlyphIndex(&font_, code);
                if (previous) x += stbtt_GetGlyphKernAdvance(&font_, previous, glyph) * scale;
                int advance = 0, bearing = 0;
                stbtt_GetGlyphHMetrics(&font_, glyph, &advance, &bearing);
                int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
                // The box and the bitmap below must get the same fraction of x, or the glyph would
                // not match its box. At x = 10.25 the fraction 0.25 shapes the glyph and the whole
                // 10 goes into `left`.
                stbtt_GetGlyphBitmapBoxSubpixel(&font_, glyph, scale, scale, x - std::floor(x),
                                                0.0f, &x0, &y0, &x1, &y1);
                const int left = static_cast<int>(std::floor(x)) + x0;
                // Rows grow downwards from the baseline, so y0 is negative for a glyph that rises
                // above it.
                const int top = y + y0;
                const int w = x1 - x0, h = y1 - y0;
                if (w > 0 && h > 0) {
                    // The buffer is a member so that its memory is reused from glyph to glyph.
                    glyph_.assign(static_cast<std::size_t>(w) * h, 0);
                    stbtt_MakeGlyphBitmapSubpixel(&font_, glyph_.data(), w, h, w, scale, scale,
                                                  x - std::floor(x), 0.0f, glyph);
                    for (int gy = 0; gy < h; ++gy)
                        for (int gx = 0; gx < w; ++gx) {
                            const int px = left + gx, py = top + gy;
                            // A glyph's ink can reach beyond its advance, and so beyond the
                            // measured width. Those pixels are cut off here, as writing them would
                            // land in another row or outside the map.
                            if (px < 0 || py < 0 || px >= width || py >= height) continue;
                            std::uint8_t& target = alpha[static_cast<std::size_t>(py) * width + px];
                            // Neighbouring boxes can overlap; taking the larger coverage stops the
                            // empty part of one from erasing the ink of the other.
                            target =
                                std::max(target, glyph_[static_cast<std::size_t>(gy) * w + gx]);
                        }
                }
                x += advance * scale;
                previous = glyph;
            }
        }
        out.width = width;
        out.height = height;
        out.rgba.resize(alpha.size() * 4);
        for (std::size_t i = 0; i < alpha.size(); ++i) {
            // The colour is white throughout, even where nothing is drawn, and the shape is
            // carried by alpha alone.
            out.rgba[i * 4 + 0] = out.rgba[i * 4 + 1] = out.rgba[i * 4 + 2] = 255;
            out.rgba[i * 4 + 3] = alpha[i];
        }
        return true;
    }

private:
    struct Line {
        std::vector<int> codes;
        float width = 0.0f;
    };

    // The pen movement for one code point, with the kerning against the one before it; a
    // `previous` of 0 means there is none.
    float Advance(int previous, int code, float scale) const {
        const int glyph = stbtt_FindGlyphIndex(&font_, code);
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&font_, glyph, &advance, &bearing);
        float kern =
            previous ? stbtt_GetCodepointKernAdvance(&font_, previous, code) * scale : 0.0f;
        return advance * scale + kern;
    }

    float Measure(const std::vector<int>& codes, float scale) const {
        float width = 0.0f;
        for (std::size_t i = 0; i < codes.size(); ++i)
            width += Advance(i ? codes[i - 1] : 0, codes[i], scale);
        return width;
    }

    // Lines at each line break, and words moved to a new line where they would pass `wrap`.
    std::vector<Line> Layout(const std::string& text, float scale, int wrap) const {
        std::vector<Line> lines(1);
        std::vector<int> word;
        // Adds the pending word to the last line, or starts a new line with it. With a wrap of
        // 100, a line of 70 and a word of 40 come to about 110, so the word moves down. A word too
        // wide for an empty line is placed there whole, never split. A wrap of 0 or less turns
        // wrapping off.
        auto placeWord = [&] {
            if (word.empty()) return;
            Line& line = lines.back();
            std::vector<int> joined = line.codes;
            joined.insert(joined.end(), word.begin(), word.end());
            // The joined text is measured as a whole, so that kerning between the line's end and
            // the word counts.
            const float width = Measure(joined, scale);
            if (wrap > 0 && width > wrap && !line.codes.empty()) {
                // Break before the word; the space that ended the line goes.
                while (!line.codes.empty() && line.codes.back() == ' ') line.codes.pop_back();
                line.width = Measure(line.codes, scale);
                // `line` refers into `lines`, and push_back may move the elements, so it must not
                // be used after this.
                lines.push_back({word, Measure(word, scale)});
            } else {
                line.codes = std::move(joined);
                line.width = width;
            }
            word.clear();
        };
        for (std::size_t at = 0; at < text.size();) {
            const int code = NextCodePoint(text, at);
            if (code == '\n') {
                // The pending word belongs to the line before the break. Two breaks in a row leave
                // an empty line, which still takes up its height.
                placeWord();
                lines.push_back({});
            } else if (code == ' ') {
                // A space ends the word it follows and travels with it, so its width counts when
                // the word is tested against the wrap.
                word.push_back(' ');
                placeWord();
            } else {
                word.push_back(code);
            }
        }
        // The last word may have no space or break after it to place it.
        placeWord();
        // Spaces at the end are dropped and the width taken again, otherwise right-aligned and
        // centred lines would sit too far left.
        for (Line& line : lines) {
            while (!line.codes.empty() && line.codes.back() == ' ') line.codes.pop_back();
            line.width = Measure(line.codes, scale);
        }
        return lines;
    }

    std::string fontData_;
    stbtt_fontinfo font_{};
    std::vector<std::uint8_t> glyph_;
};

}  // namespace

// The SDL_ttf rasteriser defines this same function, so a program can link only one of the two.
std::unique_ptr<TextRasterizer> MakeTextRasterizer() {
    return std::make_unique<StbTextRasterizer>();
}

}  // namespace platform::gl
