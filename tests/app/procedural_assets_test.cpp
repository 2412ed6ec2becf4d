// The HUD's painted pictures: smooth edges painted into the pictures themselves (the renderer
// may run without multisampling), at about the size a 1080-wide phone shows them.
#include "app/procedural_assets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/render/texture.h"
#include "platform/ui/sprite.h"

namespace {

struct Edges {
    int partial = 0;  // texels partly covered by the shape
    int solid = 0;
};

Edges EdgesOf(const platform::Sprite& sprite) {
    Edges edges;
    const platform::Texture2D& texture = *sprite.texture;
    for (int y = 0; y < texture.Height(); ++y)
        for (int x = 0; x < texture.Width(); ++x) {
            const float alpha = texture.GetPixel(x, y).a;
            edges.partial += alpha > 0.02f && alpha < 0.98f ? 1 : 0;
            edges.solid += alpha >= 0.98f ? 1 : 0;
        }
    return edges;
}

TEST(ProceduralAssets, DiscsPanelsAndFacesHaveSmoothEdgesAtPhoneSize) {
    struct Case {
        std::string name;
        std::shared_ptr<const platform::Sprite> sprite;
        // The longest side the picture is shown at on a 1080-wide screen (the HUD's reference
        // is 540 wide: twice its size in reference units), up to the panels' stretch.
        int shownPixels;
    };
    const Case cases[] = {{"pause disc", app::IconSprite(app::Icon::PauseUp), 160},
                          {"sound disc", app::IconSprite(app::Icon::SoundOn), 240},
                          {"button", app::IconSprite(app::Icon::Button), 520},
                          {"star", app::IconSprite(app::Icon::Star), 160},
                          {"face", app::EmojiSprites().at(2), 128}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.sprite && c.sprite->texture);
        const Edges edges = EdgesOf(*c.sprite);
        // A round outline of a picture of side n crosses about pi * n texels: each of them is
        // partly covered (an aliased picture has none).
        const int side = std::min(c.sprite->texture->Width(), c.sprite->texture->Height());
        EXPECT_GT(edges.partial, 2 * side) << "edges are covered in part, not stair steps";
        EXPECT_GT(edges.solid, edges.partial);
        EXPECT_GE(std::max(c.sprite->texture->Width(), c.sprite->texture->Height()),
                  c.shownPixels * 9 / 10)
            << "painted at about the size it is shown, so magnifying does not blur it";
    }
}

}  // namespace
