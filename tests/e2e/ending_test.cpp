// The end of a level in the composed game, frame by frame: the club, its crowd and its room
// are in place before the door arrives, and whatever comes in at the end comes in over frames.
#include <gtest/gtest.h>

#include <sstream>

#include "app/game_composition.h"
#include "app/headless_runner.h"
#include "e2e_support.h"
#include "gameplay/crowd_controller.h"
#include "level_content/room_scene_animation.h"
#include "platform/animation/animator.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/render/particle_system.h"
#include "platform/world.h"
#include "shared/signal.h"
#include "ui/result_summary.h"

namespace {

struct EndFrame {
    bool ending = false;
    int crowd = 0;
    bool confetti = false;
    /// The sizes of the guests above the street, added up.
    float guests = 0.0f;
    bool roomFloorOrWall = false;
    /// Stars lit on the result card showing, -1 while none shows.
    int starsLit = -1;
};

// What stands in the club on one frame.
EndFrame Look(platform::World& world, bool ending) {
    EndFrame look;
    look.ending = ending;
    platform::Scene& scene = world.GetScene();
    if (auto* crowd = scene.FindFirst<CrowdController>()) {
        for (const auto& member : crowd->crowdAnimators)
            if (member && member->GetObject().ActiveInHierarchy()) ++look.crowd;
        look.confetti = crowd->confetti && crowd->confetti->ActiveInHierarchy();
    }
    if (auto* room = scene.FindFirst<RoomSceneAnimation>()) {
        for (const platform::Transform* place : room->places->Children())
            if (place->ChildCount() > 0) {
                // Under the street (where the room trails the door) nobody sees them.
                const platform::Transform& guest = place->GetChild(0);
                if (guest.Position().y > -5.0f) look.guests += guest.LocalScale().y;
            }
        look.roomFloorOrWall = (room->floor && room->floor->ActiveInHierarchy() && ending) ||
                               (room->wall && room->wall->ActiveInHierarchy());
    }
    for (ResultSummary* card : scene.FindAll<ResultSummary>(false))
        if (card->GetObject().ActiveInHierarchy()) look.starsLit = card->StarsLit();
    return look;
}

std::vector<EndFrame> PlayLevelOne(app::Autoplay player, const e2e::TempDir& dir) {
    app::Options options = e2e::Headless(player, dir.File("prefs.json"), 1, 1);
    options.logLevel = "error";
    app::HeadlessRunner runner(options);
    std::vector<EndFrame> frames;
    bool ending = false;
    bool subscribed = false;
    runner.afterFrame = [&](platform::World& world, app::Game& game) {
        if (!subscribed) {
            subscribed = true;
            game.Assets().endAnimation->AddListener([&ending] { ending = true; });
        }
        frames.push_back(Look(world, ending));
    };
    std::ostringstream out, err;
    EXPECT_EQ(runner.Run(out, err), 0) << err.str();
    return frames;
}

TEST(Ending, NothingAppearsBetweenTwoFramesAndALossHasNoConfetti) {
    e2e::TempDir dir;
    for (app::Autoplay player : {app::Autoplay::Greedy, app::Autoplay::Idle}) {
        SCOPED_TRACE(player == app::Autoplay::Greedy ? "won" : "lost");
        const std::vector<EndFrame> frames = PlayLevelOne(player, dir);
        std::size_t end = 0;
        while (end < frames.size() && !frames[end].ending) ++end;
        ASSERT_GT(end, 120u);
        ASSERT_LT(end + 60, frames.size());
        // A second before the door arrives the whole crowd is already in the club.
        const int crowd = frames[end - 60].crowd;
        EXPECT_GT(crowd, 0);
        float largestGrowth = 0.0f;
        bool confetti = false;
        for (std::size_t i = end - 60; i < frames.size(); ++i) {
            EXPECT_EQ(frames[i].crowd, crowd) << "frame " << i;
            EXPECT_FALSE(frames[i].roomFloorOrWall) << "no pad nor slab at frame " << i;
            if (i > end - 60)
                largestGrowth = std::max(largestGrowth, frames[i].guests - frames[i - 1].guests);
            confetti = confetti || frames[i].confetti;
        }
        // The guests come in one after another: never as much as one whole guest in a frame.
        EXPECT_LT(largestGrowth, 1.0f);
        EXPECT_EQ(confetti, player == app::Autoplay::Greedy) << "confetti only for a win";
        // The card's stars light one by one, frames apart, before the player closes it.
        std::vector<std::size_t> lightAt;
        for (std::size_t i = 1; i < frames.size(); ++i)
            for (int star = std::max(frames[i - 1].starsLit, 0); star < frames[i].starsLit; ++star)
                lightAt.push_back(i);
        if (player == app::Autoplay::Greedy) {
            EXPECT_GT(frames.back().guests, 3.0f) << "the admitted guests stand in the club";
            ASSERT_EQ(lightAt.size(), 3u) << "a full score earns three stars";
            EXPECT_GE(lightAt[1] - lightAt[0], 5u);
            EXPECT_GE(lightAt[2] - lightAt[1], 5u);
        } else {
            EXPECT_TRUE(lightAt.empty()) << "a lost level lights no star";
        }
    }
}

}  // namespace
