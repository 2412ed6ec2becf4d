/*
 * Finds each label's entry by address in entries_, and on a mismatch renders into the one shared
 * bitmap_ and uploads from there, so a picture stays in it only until the next render. Entries
 * travel as whole map nodes: in entries_ while used, in spareEntries_ after Recycle, which spares
 * the map new allocations. The GL context that owns the textures must be current for lookups that
 * render, for sweeps and for the destructor. A returned texture pointer is good until its entry is
 * recycled, and its fields change when the label is rendered again.
 */
#include "platform/backends/gl/text_texture_cache.h"

#include "platform/backends/gl/gl_api.h"

namespace platform::gl {

TextTextureCache::~TextTextureCache() {
    for (auto& [label, entry] : entries_) glDeleteTextures(1, &entry.texture.id);
}

bool TextTextureCache::Start(const std::filesystem::path& fontFile, std::string& error) {
    return rasterizer_->Open(fontFile, error);
}

const TextTextureCache::TextTexture* TextTextureCache::TextureFor(const TextLabel& label,
                                                                  int pixelSize, int wrap) {
    auto found = entries_.find(&label);
    if (found == entries_.end()) {
        if (spareEntries_.empty()) {
            found = entries_.try_emplace(&label).first;
        } else {
            // A node handle lets the key be changed in place, so the old node goes back in under
            // the new label without an allocation.
            auto node = std::move(spareEntries_.back());
            spareEntries_.pop_back();
            node.key() = &label;
            found = entries_.insert(std::move(node)).position;
        }
    }
    Entry& entry = found->second;
    entry.lastFrame = frame_;
    // A new label can get the address of one that is gone, so the entry's own reference is
    // compared as well as the key.
    if (entry.texture.id && entry.label.Get() == &label && entry.text == label.text &&
        entry.pixelSize == pixelSize && entry.wrap == wrap && entry.alignment == label.alignment)
        return &entry.texture;
    entry.label = Ref<TextLabel>(const_cast<TextLabel*>(&label));
    entry.text = label.text;
    entry.pixelSize = pixelSize;
    entry.wrap = wrap;
    entry.alignment = label.alignment;
    entry.texture.width = entry.texture.height = 0;
    if (!rasterizer_->Render(label.text, pixelSize, wrap, label.alignment, bitmap_) ||
        bitmap_.width <= 0 || bitmap_.height <= 0)
        return nullptr;
    GLuint& id = entry.texture.id;
    // An entry that already has a texture keeps its id; glTexImage2D then replaces the storage,
    // whatever the new size.
    if (!id) glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, bitmap_.width, bitmap_.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, bitmap_.rgba.data());
    // GL's default minifying filter expects mipmaps; with only level 0 uploaded the texture would
    // be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    entry.texture.width = bitmap_.width;
    entry.texture.height = bitmap_.height;
    ++uploads_;
    return &entry.texture;
}

void TextTextureCache::Reserve(std::size_t labels, std::size_t pixels) {
    // The entries of labels that are gone are spares already.
    for (auto it = entries_.begin(); it != entries_.end();)
        if (!it->second.label.IsValid())
            it = Recycle(it);
        else
            ++it;
    entries_.reserve(labels);
    spareEntries_.reserve(labels);
    // Nodes can only be taken out of a map of the same type, so a scratch map makes them; the null
    // key is a placeholder until TextureFor sets the label.
    std::unordered_map<const TextLabel*, Entry> maker;
    // Spares count towards the total: for 10 labels with 6 in use and 1 spare, 3 are made.
    for (std::size_t made = entries_.size() + spareEntries_.size(); made < labels; ++made) {
        Entry& entry = maker[nullptr];
        entry.text.reserve(TextLabel::kTextRoom);
        spareEntries_.push_back(maker.extract(maker.begin()));
    }
    bitmap_.rgba.reserve(pixels * 4);
}

// An entry last used in frame 100 with idleFrames 60 survives frame 160 and goes in 161. The
// difference is unsigned, so frame numbers must not run backwards.
void TextTextureCache::Sweep(std::uint64_t idleFrames) {
    for (auto it = entries_.begin(); it != entries_.end();)
        if (!it->second.label.IsValid() || frame_ - it->second.lastFrame > idleFrames)
            it = Recycle(it);
        else
            ++it;
}

TextTextureCache::Entries::iterator TextTextureCache::Recycle(Entries::iterator entry) {
    glDeleteTextures(1, &entry->second.texture.id);
    // The iterator steps on before the extraction, which invalidates it for the node taken out.
    auto node = entries_.extract(entry++);
    // The text keeps its room; the rest starts anew.
    std::string text = std::move(node.mapped().text);
    text.clear();
    node.mapped() = {};
    node.mapped().text = std::move(text);
    spareEntries_.push_back(std::move(node));
    return entry;
}

}  // namespace platform::gl
