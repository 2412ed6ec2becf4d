/*
 * Turns label text into OpenGL textures and keeps them so that unchanged text is not rendered
 * again. Start has to succeed first, as it brings up SDL_ttf and sets the font file that Font
 * opens at each size asked for. TextureFor compares a label with its entry and, on a difference,
 * renders and uploads the text into that entry's texture. It also stamps the entry with frame_,
 * which Sweep reads to drop what has gone unused.
 */
#include "platform/sdl/text_texture_cache.h"

#include <algorithm>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

namespace platform::sdl {

TextTextureCache::~TextTextureCache() {
    for (auto& [label, entry] : entries_) glDeleteTextures(1, &entry.texture.id);
    // Fonts have to be closed while SDL_ttf is still running, so this comes before TTF_Quit.
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
    if (started_) TTF_Quit();
}

bool TextTextureCache::Start(const std::filesystem::path& fontFile, std::string& error) {
    fontFile_ = fontFile;
    // Counted by SDL_ttf: every back end starts and stops it once.
    if (TTF_Init() != 0) {
        error = std::string("SDL_ttf cannot start: ") + TTF_GetError();
        return false;
    }
    // Set before the font is tried, so the destructor still balances TTF_Init when the font fails
    // to open.
    started_ = true;
    if (!Font(32)) {
        error = fontFile_.string() + ": cannot open the font: " + TTF_GetError();
        return false;
    }
    return true;
}

TTF_Font* TextTextureCache::Font(int pixelSize) {
    // Sizes outside the range share the font at its edge: 2 opens size 4 and 900 opens size 512.
    pixelSize = std::clamp(pixelSize, 4, 512);
    if (auto found = fonts_.find(pixelSize); found != fonts_.end()) return found->second;
    TTF_Font* font = TTF_OpenFont(fontFile_.c_str(), pixelSize);
    // A failed open is not stored, so the next call for that size tries the file again.
    if (font) fonts_.emplace(pixelSize, font);
    return font;
}

const TextTextureCache::TextTexture* TextTextureCache::TextureFor(const TextLabel& label,
                                                                  int pixelSize, int wrap) {
    Entry& entry = entries_[&label];
    entry.lastFrame = frame_;
    // The map key is just an address, so the held reference must also still yield this label
    // before the texture is reused.
    if (entry.texture.id && entry.label.Get() == &label && entry.text == label.text &&
        entry.pixelSize == pixelSize && entry.wrap == wrap && entry.alignment == label.alignment)
        return &entry.texture;
    entry.label = Ref<TextLabel>(const_cast<TextLabel*>(&label));
    entry.text = label.text;
    entry.pixelSize = pixelSize;
    entry.wrap = wrap;
    entry.alignment = label.alignment;
    entry.texture.width = entry.texture.height = 0;
    TTF_Font* font = Font(pixelSize);
    if (!font) return nullptr;
    // The alignment belongs to the font, which labels of one size share, so it is set again before
    // each render.
    TTF_SetFontWrappedAlign(font, label.alignment == TextAlignment::Left ? TTF_WRAPPED_ALIGN_LEFT
                                  : label.alignment == TextAlignment::Right
                                      ? TTF_WRAPPED_ALIGN_RIGHT
                                      : TTF_WRAPPED_ALIGN_CENTER);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(font, label.text.c_str(), white,
                                                           static_cast<Uint32>(std::max(wrap, 0)));
    if (!rendered) return nullptr;
    // RGBA32 puts the bytes in the order red, green, blue, alpha on either endianness, which is
    // what the upload below declares.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return nullptr;
    GLuint& id = entry.texture.id;
    if (!id) glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // OpenGL counts a row in pixels and SDL in bytes: a pitch of 48 gives 12, even if the text is
    // 10 pixels wide.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    entry.texture.width = rgba->w;
    entry.texture.height = rgba->h;
    SDL_FreeSurface(rgba);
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

}  // namespace platform::sdl
