#include "app/procedural_assets.h"

#include <algorithm>
#include <cmath>

#include "platform/animator_controller.h"
#include "platform/sprite.h"
#include "platform/texture.h"

namespace app {
namespace {

constexpr int kEmojiSize = 64;

// Paints one face: `mood` from 0 (glum) to 1 (delighted) bends the mouth and warms the colour.
std::shared_ptr<const platform::Sprite> Face(int index, float mood) {
    auto texture = std::make_shared<platform::Texture2D>(kEmojiSize, kEmojiSize);
    texture->name = "emoji_" + std::to_string(index);
    const glm::vec4 skin =
        glm::mix(glm::vec4(0.55f, 0.6f, 0.75f, 1.0f), glm::vec4(1.0f, 0.8f, 0.2f, 1.0f), mood);
    const glm::vec4 ink(0.15f, 0.08f, 0.12f, 1.0f);
    const float c = (kEmojiSize - 1) * 0.5f;
    const float radius = c - 1.0f;
    for (int y = 0; y < kEmojiSize; ++y) {
        for (int x = 0; x < kEmojiSize; ++x) {
            // Coordinates in face units: -1..1, y up (rows run from the bottom).
            const float u = (x - c) / radius;
            const float v = (y - c) / radius;
            const float r = std::sqrt(u * u + v * v);
            if (r > 1.0f) continue;
            glm::vec4 color = r > 0.92f ? ink : skin;
            // Eyes.
            for (float side : {-0.35f, 0.35f})
                if ((u - side) * (u - side) + (v - 0.3f) * (v - 0.3f) < 0.018f) color = ink;
            // Mouth: a parabola that smiles with the mood and frowns without it.
            const float bend = (mood - 0.5f) * 0.9f;
            const float mouth = -0.35f + bend * (u * u - 0.25f);
            if (std::abs(u) < 0.5f && std::abs(v - mouth) < 0.06f) color = ink;
            texture->SetPixel(x, y, color);
        }
    }
    return platform::Sprite::Create(texture->name, texture);
}

}  // namespace

std::vector<std::shared_ptr<const platform::Sprite>> EmojiSprites() {
    std::vector<std::shared_ptr<const platform::Sprite>> faces;
    for (int i = 0; i <= 5; ++i) faces.push_back(Face(i, static_cast<float>(i) / 5.0f));
    return faces;
}

std::shared_ptr<const platform::AnimatorController> CrowdAnimatorController() {
    auto controller = std::make_shared<platform::AnimatorController>();
    for (const char* state : {"idle", "cheer", "sad"}) {
        controller->AddState(state, 1.0f, true);
        controller->AddTrigger(state);
        controller->AddAnyStateTransition(state, state);
    }
    return controller;
}

}  // namespace app
