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
    Entry& entry = entries_[&label];
    entry.lastFrame = frame_;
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
    if (!id) glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, bitmap_.width, bitmap_.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, bitmap_.rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    entry.texture.width = bitmap_.width;
    entry.texture.height = bitmap_.height;
    ++uploads_;
    return &entry.texture;
}

void TextTextureCache::Sweep(std::uint64_t idleFrames) {
    for (auto it = entries_.begin(); it != entries_.end();)
        if (!it->second.label.IsValid() || frame_ - it->second.lastFrame > idleFrames) {
            glDeleteTextures(1, &it->second.texture.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
}

}  // namespace platform::gl
