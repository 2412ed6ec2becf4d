// The VIP, the characters that change lane and the walls that slide, in the composed game: a
// level of the shipped content replaced by a small one that holds only what a test looks at.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "app/game_composition.h"
#include "e2e_support.h"
#include "level_content/item.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "support/temp_dir.h"

namespace {

using app::Autoplay;
using e2e::RunProbe;

constexpr int kLevel = 2;

struct Record {
    const char* type;
    float x;
    float z;
    const char* slide = nullptr;  // the record's "slide" object, when it slides
};

std::string LevelText(const std::vector<Record>& records, int total) {
    std::ostringstream text;
    text << R"({"roomPrefab": "room_basic", "trackSavedData": {"currentScriptUsage": "Track",)"
         << R"("trackLenght": 70.0, "totalCoolness": )" << total << R"(, "data": [)";
    for (std::size_t i = 0; i < records.size(); ++i) {
        const Record& r = records[i];
        text << (i ? "," : "") << R"({"type": ")" << r.type << R"(", "position": [)" << r.x
             << ", 0, " << r.z << R"(], "rotation": [0, 1, 0, 0], "scale": [1, 1, 1])";
        if (r.slide) text << R"(, "slide": )" << r.slide;
        text << "}";
    }
    text << "]}}";
    return text.str();
}

// Where each item of one kind stood at each frame's end while it waited on the track, with
// the door's z.
struct Sighting {
    long frame;
    float doorZ;
    float x;
};

struct Played {
    app::LevelResult result;
    RunProbe::Level books;
    std::vector<Sighting> seen;
    std::string trace;
};

Played Play(const std::vector<Record>& records, int total, Autoplay player, ItemType watched,
            std::uint64_t seed = 1) {
    const e2e::TempDir dir;
    const std::filesystem::path content = e2e::CopyShippedContent(dir);
    e2e::WriteFile(content / "levels" / "level_02.json", LevelText(records, total));
    app::Options options = e2e::Headless(player, dir.File("prefs.json"), 1, kLevel);
    options.contentDir = content.string();
    options.seed = seed;
    options.traceFile = dir.File("trace.jsonl");
    app::HeadlessRunner runner(options);
    RunProbe probe(runner);
    Played played;
    long frame = 0;
    const auto probeFrame = runner.afterFrame;
    runner.afterFrame = [&](platform::World& world, app::Game& game) {
        probeFrame(world, game);
        ++frame;
        const platform::Transform* items = game.Handles().itemParent.Get();
        const platform::SceneObject* door = game.Handles().door.Get();
        if (!items || !door) return;
        for (const platform::Transform* child : items->Children())
            if (const Item* item = child->GetObject().GetComponent<Item>();
                item && item->itemType == watched)
                played.seen.push_back(
                    {frame, door->GetTransform().Position().z, child->Position().x});
    };
    std::ostringstream out, err;
    EXPECT_EQ(runner.Run(out, err), 0) << err.str();
    EXPECT_EQ(runner.Results().size(), 1u) << out.str() << err.str();
    if (!runner.Results().empty()) played.result = runner.Results()[0];
    if (!probe.Levels().empty()) played.books = probe.Levels()[0];
    EXPECT_TRUE(probe.ScoreMatchedEntries()) << probe.Faults();
    played.trace = e2e::ReadFile(options.traceFile);
    return played;
}

TEST(MovingItems, AVipThatEntersAddsItsWorthToTheBar) {
    // Alone on the track before a door that holds the middle: it comes in, worth five.
    const Played played = Play({{"Vip", 0.0f, 20.0f}}, 5, Autoplay::Idle, ItemType::Vip);
    ASSERT_EQ(played.books.entries.size(), 1u);
    EXPECT_EQ(played.books.entries[0].coolness, 5);
    EXPECT_EQ(played.result.score, 5);
    EXPECT_TRUE(played.result.win);
}

TEST(MovingItems, AHopperStepsToAnotherLaneAsTheDoorComesNearTheSameWayEveryRun) {
    // From the middle it steps to +x, out of the opening of a door that stays in the middle:
    // the door's side wall takes it and the score stays 0.
    const std::vector<Record> track = {{"Hopper", 0.0f, 40.0f}};
    const Played idle = Play(track, 3, Autoplay::Idle, ItemType::Hopper);
    ASSERT_FALSE(idle.seen.empty());
    float before = 0.0f, after = 0.0f;
    for (const Sighting& s : idle.seen) {
        // The items' kind gives the step: 1.65 units, 9 before the door.
        if (s.doorZ < 40.0f - 9.0f - 0.2f) before = std::max(before, std::abs(s.x));
        after = std::max(after, s.x);
    }
    EXPECT_EQ(before, 0.0f) << "it moved before the door came near";
    EXPECT_NEAR(after, 1.65f, 1e-3f);
    EXPECT_EQ(idle.result.score, 0);
    EXPECT_EQ(idle.books.wallHits, 1);

    // The greedy player follows the step and brings it in.
    const Played greedy = Play(track, 3, Autoplay::Greedy, ItemType::Hopper);
    EXPECT_EQ(greedy.result.score, 3);

    // Driven by the game's clock and the door only: the same seed plays the same frames.
    const Played first = Play(track, 3, Autoplay::Human, ItemType::Hopper, 7);
    const Played second = Play(track, 3, Autoplay::Human, ItemType::Hopper, 7);
    EXPECT_FALSE(first.trace.empty());
    EXPECT_EQ(first.trace, second.trace);
    ASSERT_EQ(first.seen.size(), second.seen.size());
    for (std::size_t i = 0; i < first.seen.size(); ++i)
        ASSERT_EQ(first.seen[i].x, second.seen[i].x);
}

TEST(MovingItems, ASlidingWallMovesAsOneAndTheDoorStillMeetsIt) {
    // A wall of lame characters across the track, its gap in the middle, sliding one unit each
    // way every four seconds; a cool one slides in the gap's wake.
    const char* slide = R"({"amplitude": 1, "period": 4, "phase": 0.25})";
    std::vector<Record> track;
    for (float x = -4.25f; x <= 4.26f; x += 0.75f)
        if (std::abs(x) > 1.1f) track.push_back({"MaleLame1", x, 40.0f, slide});
    track.push_back({"MaleCool1", 0.0f, 42.2f, slide});

    const Played greedy = Play(track, 2, Autoplay::Greedy, ItemType::MaleLame1);
    ASSERT_FALSE(greedy.seen.empty());
    const auto [low, high] =
        std::minmax_element(greedy.seen.begin(), greedy.seen.end(),
                            [](const Sighting& a, const Sighting& b) { return a.x < b.x; });
    // The wall's ends swing the full two units between them.
    EXPECT_NEAR(high->x - low->x, (4.0f + 4.25f) + 2.0f, 0.05f);
    // Every member of the wall stands where the slide puts it: the wall keeps its shape (its
    // members stand whole steps of 0.75 apart, also once the door has taken some).
    for (std::size_t i = 1; i < greedy.seen.size(); ++i)
        if (greedy.seen[i].frame == greedy.seen[i - 1].frame) {
            const float steps = (greedy.seen[i].x - greedy.seen[i - 1].x) / 0.75f;
            EXPECT_NEAR(steps, std::round(steps), 1e-3f) << "frame " << greedy.seen[i].frame;
        }
    // The greedy player goes through the gap as it slides: no lame entry, the cool one in.
    EXPECT_EQ(greedy.result.score, 2);
    for (const RunProbe::Entry& entry : greedy.books.entries) EXPECT_GT(entry.coolness, 0);

    // A door that holds the middle meets the wall somewhere: what it touches is detected,
    // taken in or knocked aside by its side walls.
    const Played idle = Play(track, 2, Autoplay::Idle, ItemType::MaleLame1);
    EXPECT_GT(idle.books.entries.size() + static_cast<std::size_t>(idle.books.wallHits), 0u);
}

}  // namespace
