#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backends/gl/text_rasterizer.h"
#include "platform/core/object.h"
#include "platform/ui/text_label.h"

namespace platform::gl {

/// The text of each label rendered by the platform's rasteriser into a GL texture, kept until
/// the label's text, pixel size, wrap width or alignment changes.
class TextTextureCache {
public:
    /// A label's text: white, the glyphs in alpha, rows from the top down.
    struct TextTexture {
        unsigned int id = 0;
        int width = 0;
        int height = 0;
    };

    explicit TextTextureCache(std::unique_ptr<TextRasterizer> rasterizer)
        : rasterizer_(std::move(rasterizer)) {}
    ~TextTextureCache();
    TextTextureCache(const TextTextureCache&) = delete;
    TextTextureCache& operator=(const TextTextureCache&) = delete;

    /// Opens `fontFile` once to check it; false with the reason in `error`.
    bool Start(const std::filesystem::path& fontFile, std::string& error);
    /// The frame that the following lookups mark their entries with.
    void BeginFrame(std::uint64_t frame) { frame_ = frame; }

    /// The texture of `label`'s text at `pixelSize`, wrapped at `wrap` pixels; made again only
    /// when one of those changed. nullptr when the font fails.
    const TextTexture* TextureFor(const TextLabel& label, int pixelSize, int wrap);
    /// Room for `labels` labels' entries and a text picture of `pixels` pixels, so that a
    /// label first drawn in play (a result card's) and a new text of it allocate nothing here.
    void Reserve(std::size_t labels, std::size_t pixels);

    /// Texts rendered so far.
    std::uint64_t Uploads() const { return uploads_; }
    /// Frees the entries not looked up for more than `idleFrames` frames and those whose label
    /// is gone.
    void Sweep(std::uint64_t idleFrames);

private:
    struct Entry {
        TextTexture texture;
        Ref<TextLabel> label;
        std::string text;
        int pixelSize = 0;
        int wrap = 0;
        TextAlignment alignment = TextAlignment::Center;
        std::uint64_t lastFrame = 0;
    };
    std::unique_ptr<TextRasterizer> rasterizer_;
    TextBitmap bitmap_;
    using Entries = std::unordered_map<const TextLabel*, Entry>;
    // Frees an entry's texture and keeps its node as a spare; the entry after it.
    Entries::iterator Recycle(Entries::iterator entry);

    Entries entries_;
    // Entries made ahead or freed by a sweep, reused before the table makes a new one.
    std::vector<Entries::node_type> spareEntries_;
    std::uint64_t frame_ = 0;
    std::uint64_t uploads_ = 0;
};

}  // namespace platform::gl
