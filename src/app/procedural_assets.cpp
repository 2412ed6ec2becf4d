#include "app/procedural_assets.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/animation/animator_controller.h"
#include "platform/render/texture.h"
#include "platform/ui/sprite.h"

namespace app {
namespace {

constexpr int kEmojiSize = 160;

// Paints one face: `mood` from 0 (glum) to 1 (delighted) bends the mouth and warms the colour.
// Painted (below) takes the coverage of every edge, so the face stays smooth at any size.
std::shared_ptr<const platform::Sprite> Face(int index, float mood);

// A picture painted pixel by pixel: `paint` gets coordinates in -1..1 (y up) and returns the
// colour there (transparent outside the shape).
//
// Every pixel is the average of kSamples x kSamples points inside it, so an edge gets the share
// of the pixel its shape covers: antialiased in the picture itself, whatever the renderer's
// multisampling. The pictures are painted at about the size a 1080-wide phone shows them and
// filtered bilinearly, so their edges stay smooth at 1080x2340 and 1170x2532 too.
constexpr int kSamples = 4;

template <class Paint>
std::shared_ptr<const platform::Sprite> Painted(const std::string& name, int width, int height,
                                                Paint paint) {
    // Painted when first read (the back end's upload): a run nobody watches never paints.
    auto texture =
        std::make_shared<platform::Texture2D>(width, height, [paint](platform::Texture2D& picture) {
            const int w = picture.Width();
            const int h = picture.Height();
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    // Colours weighted by their cover, then back to straight alpha.
                    glm::vec3 colour(0.0f);
                    float cover = 0.0f;
                    for (int sy = 0; sy < kSamples; ++sy)
                        for (int sx = 0; sx < kSamples; ++sx) {
                            const float u = (x + (sx + 0.5f) / kSamples) / w * 2.0f - 1.0f;
                            const float v = (y + (sy + 0.5f) / kSamples) / h * 2.0f - 1.0f;
                            const glm::vec4 sample = paint(u, v);
                            colour += glm::vec3(sample) * sample.a;
                            cover += sample.a;
                        }
                    const float alpha = cover / (kSamples * kSamples);
                    picture.SetPixel(
                        x, y, cover > 0.0f ? glm::vec4(colour / cover, alpha) : glm::vec4(0.0f));
                }
        });
    texture->name = name;
    return platform::Sprite::Create(name, texture);
}

// Measures how far the point lies beyond an inner rectangle that is `radius` smaller on each side;
// up to `radius` away is inside. With half sizes 1 and radius 0.45, (0.9, 0) is 0.35 beyond and
// inside, while (0.9, 0.9) is about 0.49 beyond and outside. The radius must not exceed either
// half size.
bool InRoundedRect(float u, float v, float halfWidth, float halfHeight, float radius) {
    const float dx = std::max(std::abs(u) - (halfWidth - radius), 0.0f);
    const float dy = std::max(std::abs(v) - (halfHeight - radius), 0.0f);
    return dx * dx + dy * dy <= radius * radius;
}

// Inside a five-pointed star of outer radius `outer` (points up), by the crossing rule.
bool InStar(float u, float v, float outer) {
    constexpr int kCorners = 10;
    glm::vec2 corners[kCorners];
    // Corners alternate between tips (even) and notches (odd) every 36 degrees. Corner 0 has angle
    // 0, so it points straight up; the whole star is moved down by 0.05.
    for (int i = 0; i < kCorners; ++i) {
        const float angle = 3.14159265f * i / 5.0f;
        const float radius = i % 2 == 0 ? outer : outer * 0.42f;
        corners[i] = {radius * std::sin(angle), radius * std::cos(angle) - 0.05f};
    }
    bool inside = false;
    // `j` trails `i` by one and starts at the last corner, so the edge that closes the outline is
    // tested too.
    for (int i = 0, j = kCorners - 1; i < kCorners; j = i++) {
        const glm::vec2 a = corners[i], b = corners[j];
        // The first test holds when the edge's ends lie on different sides of the height `v`. It
        // also keeps level edges away from the division, where b.y - a.y would be zero.
        if ((a.y > v) != (b.y > v) && u < (b.x - a.x) * (v - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

constexpr glm::vec4 kClear(0.0f);
constexpr glm::vec4 kWhite(1.0f);

std::shared_ptr<const platform::Sprite> Face(int index, float mood) {
    const glm::vec4 skin =
        glm::mix(glm::vec4(0.55f, 0.6f, 0.75f, 1.0f), glm::vec4(1.0f, 0.8f, 0.2f, 1.0f), mood);
    const glm::vec4 ink(0.15f, 0.08f, 0.12f, 1.0f);
    return Painted("emoji_" + std::to_string(index), kEmojiSize, kEmojiSize, [=](float u, float v) {
        // Face units: -1..1, y up, a pixel's margin round the disc.
        u *= 1.02f;
        v *= 1.02f;
        const float r = std::sqrt(u * u + v * v);
        if (r > 1.0f) return kClear;
        glm::vec4 color = r > 0.92f ? ink : skin;
        for (float side : {-0.35f, 0.35f})
            if ((u - side) * (u - side) + (v - 0.3f) * (v - 0.3f) < 0.018f) color = ink;
        // Mouth: a parabola that smiles with the mood and frowns without it.
        const float bend = (mood - 0.5f) * 0.9f;
        const float mouth = -0.35f + bend * (u * u - 0.25f);
        if (std::abs(u) < 0.5f && std::abs(v - mouth) < 0.06f) color = ink;
        return color;
    });
}

// A round badge with a glyph drawn by `glyph` (true where the glyph's ink is).
template <class Glyph>
std::shared_ptr<const platform::Sprite> Badge(const std::string& name, glm::vec4 fill,
                                              Glyph glyph) {
    return Painted(name, 256, 256, [=](float u, float v) {
        const float r = std::sqrt(u * u + v * v);
        if (r > 1.0f) return kClear;
        if (r > 0.9f) return glm::vec4(0.1f, 0.05f, 0.15f, 1.0f);
        return glyph(u, v) ? kWhite : fill;
    });
}

std::shared_ptr<const platform::Sprite> PaintIcon(Icon icon) {
    const glm::vec4 pink(0.95f, 0.3f, 0.65f, 1.0f);
    const glm::vec4 grey(0.45f, 0.45f, 0.5f, 1.0f);
    const glm::vec4 dark(0.6f, 0.15f, 0.4f, 1.0f);
    auto pauseBars = [](float u, float v) {
        return std::abs(v) < 0.4f && std::abs(std::abs(u) - 0.2f) < 0.09f;
    };
    auto play = [](float u, float v) {
        return u > -0.25f && u < 0.4f && std::abs(v) < (0.4f - u) * 0.6f;
    };
    auto speaker = [](float u, float v) {
        const bool box = u > -0.45f && u < -0.15f && std::abs(v) < 0.18f;
        const bool cone = u >= -0.15f && u < 0.1f && std::abs(v) < 0.18f + (u + 0.15f) * 1.2f;
        const float r = std::sqrt((u - 0.1f) * (u - 0.1f) + v * v);
        const bool wave = u > 0.15f && std::abs(r - 0.38f) < 0.05f && std::abs(v) < 0.3f;
        return box || cone || wave;
    };
    auto phone = [](float u, float v) {
        const bool body =
            InRoundedRect(u, v, 0.2f, 0.38f, 0.06f) && !InRoundedRect(u, v, 0.13f, 0.3f, 0.03f);
        const bool waves = std::abs(v) < 0.25f && std::abs(std::abs(u) - 0.38f) < 0.04f;
        return body || waves;
    };
    auto cross = [](float u, float v) {
        return std::abs(std::abs(u) - std::abs(v)) < 0.07f && std::abs(u) < 0.45f;
    };
    switch (icon) {
        case Icon::PauseUp:
            return Badge("pause_up", pink, pauseBars);
        case Icon::PauseDown:
            return Badge("pause_down", dark, play);
        case Icon::SoundOn:
            return Badge("sound_on", pink, speaker);
        case Icon::SoundOff:
            return Badge("sound_off", grey,
                         [=](float u, float v) { return speaker(u, v) || cross(u, v); });
        case Icon::VibrationOn:
            return Badge("vibration_on", pink, phone);
        case Icon::VibrationOff:
            return Badge("vibration_off", grey,
                         [=](float u, float v) { return phone(u, v) || cross(u, v); });
        case Icon::TogglePressed:
            return Badge("toggle_pressed", dark, [](float, float) { return false; });
        case Icon::Button:
        case Icon::ButtonPressed: {
            const glm::vec4 fill = icon == Icon::Button ? pink : dark;
            return Painted(icon == Icon::Button ? "button" : "button_pressed", 512, 192,
                           [=](float u, float v) {
                               if (!InRoundedRect(u, v, 1.0f, 1.0f, 0.45f)) return kClear;
                               return InRoundedRect(u, v, 0.97f, 0.9f, 0.42f)
                                          ? fill
                                          : glm::vec4(0.1f, 0.05f, 0.15f, 1.0f);
                           });
        }
        case Icon::Panel:
            return Painted("panel", 256, 256, [](float u, float v) {
                return InRoundedRect(u, v, 1.0f, 1.0f, 0.2f) ? glm::vec4(0.12f, 0.06f, 0.2f, 0.92f)
                                                             : kClear;
            });
        case Icon::Hand:
            return Painted("hand", 192, 256, [](float u, float v) {
                const bool finger = std::abs(u + 0.1f) < 0.16f && v > 0.0f && v < 0.95f;
                const bool palm = InRoundedRect(u - 0.05f, v + 0.45f, 0.5f, 0.5f, 0.25f);
                if (!finger && !palm) return kClear;
                return glm::vec4(1.0f, 0.88f, 0.75f, 1.0f);
            });
        case Icon::Star:
            return Painted("star", 192, 192, [](float u, float v) {
                // A dark rim round a white star, so it reads on any colour.
                if (!InStar(u, v, 0.98f)) return kClear;
                return InStar(u, v, 0.84f) ? kWhite : glm::vec4(0.1f, 0.05f, 0.15f, 1.0f);
            });
        case Icon::MotionReduced:
            return Badge("motion_reduced", pink, [](float u, float v) {
                return std::abs(u) < 0.45f &&
                       (std::abs(v) < 0.05f || std::abs(std::abs(v) - 0.25f) < 0.05f);
            });
        case Icon::MotionFull:
            return Badge("motion_full", grey, [](float u, float v) {
                if (std::abs(u) > 0.45f) return false;
                const float wave = 0.1f * std::sin(u * 9.0f);
                return std::abs(v - wave) < 0.05f || std::abs(std::abs(v - wave) - 0.25f) < 0.05f;
            });
        case Icon::Backdrop:
            return Painted("backdrop", 256, 128, [](float u, float v) {
                return InRoundedRect(u, v, 1.0f, 1.0f, 0.45f) ? kWhite : kClear;
            });
    }
    return nullptr;
}

std::vector<std::shared_ptr<const platform::Sprite>> PaintSwipeTutorialFrames() {
    std::vector<std::shared_ptr<const platform::Sprite>> frames;
    constexpr int kFrames = 8;
    for (int i = 0; i < kFrames; ++i) {
        // The finger swings from left to right and back.
        const float phase = static_cast<float>(i) / kFrames * 6.2831853f;
        const float x = 0.55f * std::sin(phase);
        frames.push_back(Painted("swipe_" + std::to_string(i), 160, 96, [=](float u, float v) {
            const bool track = std::abs(v + 0.55f) < 0.05f && std::abs(u) < 0.8f;
            // An ellipse about 0.17 by 0.45 in half size. At the end of its swing it reaches 0.72,
            // still within the track's 0.8.
            const bool finger = (u - x) * (u - x) / 0.03f + (v - 0.1f) * (v - 0.1f) / 0.2f < 1.0f;
            if (finger) return glm::vec4(1.0f, 0.88f, 0.75f, 1.0f);
            if (track) return glm::vec4(1.0f, 1.0f, 1.0f, 0.6f);
            return kClear;
        }));
    }
    return frames;
}

std::vector<std::shared_ptr<const platform::Sprite>> PaintEmojiSprites() {
    std::vector<std::shared_ptr<const platform::Sprite>> faces;
    for (int i = 0; i <= 5; ++i) faces.push_back(Face(i, static_cast<float>(i) / 5.0f));
    return faces;
}

}  // namespace

// The pictures are painted once for the whole program and shared (they are never changed):
// the interface asks for the same icon many times, and every world (a retry of the game in a
// test, a benchmark) gets the same ones, uploaded to the GPU once.

std::shared_ptr<const platform::Sprite> IconSprite(Icon icon) {
    // One slot per icon, filled on the first request. The size counts up to `Backdrop`, so an icon
    // added after it needs `kIconCount` changed as well, or the range check below returns null for
    // it.
    static std::array<std::shared_ptr<const platform::Sprite>, kIconCount> painted;
    const auto index = static_cast<std::size_t>(icon);
    if (index >= painted.size()) return nullptr;
    if (!painted[index]) painted[index] = PaintIcon(icon);
    return painted[index];
}

std::vector<std::shared_ptr<const platform::Sprite>> SwipeTutorialFrames() {
    // Painted during the first call. The caller gets its own vector, but the pointers in it lead
    // to the shared frames.
    static const std::vector<std::shared_ptr<const platform::Sprite>> frames =
        PaintSwipeTutorialFrames();
    return frames;
}

std::vector<std::shared_ptr<const platform::Sprite>> EmojiSprites() {
    static const std::vector<std::shared_ptr<const platform::Sprite>> faces = PaintEmojiSprites();
    return faces;
}

void PaintPictures() {
    const auto paint = [](const std::shared_ptr<const platform::Sprite>& sprite) {
        if (sprite && sprite->texture) sprite->texture->PaintIfPending();
    };
    for (std::size_t icon = 0; icon < kIconCount; ++icon)
        paint(IconSprite(static_cast<Icon>(icon)));
    for (const auto& frame : SwipeTutorialFrames()) paint(frame);
    for (const auto& face : EmojiSprites()) paint(face);
}

std::shared_ptr<const platform::AnimatorController> CrowdAnimatorController() {
    auto controller = std::make_shared<platform::AnimatorController>();
    // One name serves as state, trigger and transition, so a new entry in this list gets all
    // three.
    for (const char* state : {"idle", "cheer", "sad"}) {
        controller->AddState(state, 1.0f, true);
        controller->AddTrigger(state);
        controller->AddAnyStateTransition(state, state);
    }
    return controller;
}

}  // namespace app
