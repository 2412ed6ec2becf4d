// The human-like player sees only what the camera shows and answers it a reaction time late.

#include "app/human_player.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "level_content/item.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "shared/shared_variable.h"
#include "support/test_world.h"

namespace {

// A portrait camera behind and above the door, looking down the track (+z), shifted to the
// right so that the track's left edge near the door is out of its view.
struct Track {
    testing_support::TestWorld test;
    ConstInt cool{2};
    platform::Transform* door = nullptr;
    platform::Transform* items = nullptr;

    Track() {
        platform::Scene& scene = test.scene();
        platform::Scene::BuildScope scope(scene);
        platform::SceneObject& camera = scene.CreateObject("Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<platform::Camera>().SetPixelSize(540, 960);
        camera.GetTransform().SetLocalPosition({1.0f, 2.0f, -6.0f});
        door = &scene.CreateObject("Door").GetTransform();
        items = &scene.CreateObject("Items").GetTransform();
    }

    platform::ObjectId AddCool(glm::vec3 position) {
        platform::Scene& scene = test.scene();
        platform::Scene::BuildScope scope(scene);
        platform::SceneObject& root = scene.CreateObject("Cool", items);
        root.GetTransform().SetLocalPosition(position);
        Item& item = root.AddComponent<Item>();
        item.coolness = &cool;
        platform::SceneObject& body = scene.CreateObject("Collider", &root.GetTransform());
        body.AddComponent<platform::BoxCollider>().size = {0.6f, 1.8f, 0.4f};
        item.collider = body.GetComponent<platform::BoxCollider>();
        return root.Id();
    }

    // The door x the player holds on each of `frames` frames.
    std::vector<float> Play(app::HumanPlayer& player, int frames) {
        std::vector<float> xs;
        for (int frame = 0; frame < frames; ++frame) {
            test.Step();
            xs.push_back(player.ChooseX(test.world, *door, items));
        }
        return xs;
    }
};

// The door and track of the default tuning.
app::SteeringGeometry Geometry() {
    return app::SteeringGeometryOf(app::Tuning{});
}

app::HumanTraits Steady() {
    app::HumanTraits traits;
    traits.aimSpread = 0.0f;
    traits.misjudgeChance = 0.0f;
    return traits;
}

TEST(HumanPlayer, SeesOnlyTheItemsInsideTheCameraView) {
    Track track;
    const platform::ObjectId ahead = track.AddCool({1.5f, 0.0f, 1.0f});
    const platform::ObjectId offLeft = track.AddCool({-2.2f, 0.0f, 1.0f});
    const platform::ObjectId behindCamera = track.AddCool({1.0f, 0.0f, -7.0f});
    app::HumanPlayer player(1, Geometry(), Steady());
    track.Play(player, 1);
    const auto& seen = player.InView();
    EXPECT_NE(std::find(seen.begin(), seen.end(), ahead), seen.end());
    EXPECT_EQ(std::find(seen.begin(), seen.end(), offLeft), seen.end());
    EXPECT_EQ(std::find(seen.begin(), seen.end(), behindCamera), seen.end());
}

TEST(HumanPlayer, IgnoresACoolItemOutOfViewAndAnswersOneInViewAReactionTimeLate) {
    {
        Track track;
        track.AddCool({-2.2f, 0.0f, 1.0f});  // left of the camera's view
        app::HumanPlayer player(1, Geometry(), Steady());
        for (float x : track.Play(player, 60)) EXPECT_EQ(x, 0.0f);
    }
    Track track;
    track.AddCool({1.5f, 0.0f, 1.0f});
    app::HumanTraits traits = Steady();
    traits.reactionSeconds = 0.25f;
    app::HumanPlayer player(1, Geometry(), traits);
    const std::vector<float> xs = track.Play(player, 60);
    // A quarter of a second is 15 frames: the finger has not moved before them.
    for (int frame = 0; frame < 14; ++frame) EXPECT_EQ(xs[frame], 0.0f) << frame;
    EXPECT_NEAR(xs.back(), 1.5f, 0.8f - 0.3f);
}

TEST(HumanPlayer, TheSameSeedGivesTheSameHandAndAnotherSeedAnother) {
    auto play = [](std::uint64_t seed) {
        Track track;
        for (int i = 0; i < 8; ++i)
            track.AddCool({-0.9f + 0.5f * static_cast<float>(i % 5), 0.0f, 1.0f + 2.0f * i});
        app::HumanTraits traits;
        traits.aimSpread = 0.4f;
        app::HumanPlayer player(seed, Geometry(), traits);
        // The door walks down the track as the player steers.
        std::vector<float> xs;
        for (int frame = 0; frame < 240; ++frame) {
            track.test.Step();
            const float x = player.ChooseX(track.test.world, *track.door, track.items);
            track.door->SetLocalPosition({x, 0.0f, frame * 0.1f});
            xs.push_back(x);
        }
        return xs;
    };
    EXPECT_EQ(play(7), play(7));
    EXPECT_NE(play(7), play(8));
}

}  // namespace
