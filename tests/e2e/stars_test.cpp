// Stars as a player earns and keeps them: the level line counts them by the level's star
// shares, the best of each level stays in the preferences across launches, and a worse result
// never lowers it.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "e2e_support.h"

namespace {

e2e::ProcessResult PlayLevel(const std::filesystem::path& content, const std::string& prefs,
                             const std::string& player, int level) {
    return e2e::RunClubdoor({"--headless", "--log-level", "error", "--autoplay=" + player,
                             "--force-level", std::to_string(level), "--levels", "1", "--content",
                             content.string(), "--prefs", prefs});
}

nlohmann::json Prefs(const std::string& file) {
    return nlohmann::json::parse(e2e::ReadFile(file));
}

TEST(Stars, TheLevelLineCountsTheLevelsSharesAndTheBestSurvivesARelaunch) {
    const e2e::TempDir dir;
    const std::filesystem::path content = e2e::CopyShippedContent(dir);
    // The greedy player's share on level 2 earns two stars at these shares and three at 0.
    const auto first = PlayLevel(content, dir.File("probe.json"), "greedy", 2);
    const auto probe = e2e::ParseLevelLines(first.out);
    ASSERT_EQ(probe.size(), 1u) << first.out << first.err;
    ASSERT_TRUE(probe[0].win);
    const double share = static_cast<double>(probe[0].score) / probe[0].total;
    auto levelset = nlohmann::json::parse(e2e::ReadFile(content / "levelset.json"));
    const std::string name = levelset["levelSet"][2];
    levelset["stars"] = {{name, {0.7, share + 0.001}}};
    e2e::WriteFile(content / "levelset.json", levelset.dump());

    const std::string prefs = dir.File("prefs.json");
    const auto won = e2e::ParseLevelLines(PlayLevel(content, prefs, "greedy", 2).out);
    ASSERT_EQ(won.size(), 1u);
    EXPECT_EQ(won[0].stars, 2);
    EXPECT_EQ(Prefs(prefs)["BestStars." + name], 2);

    // A loss earns none and keeps the best; the existing keys go on as before.
    const auto lost = e2e::ParseLevelLines(PlayLevel(content, prefs, "idle", 2).out);
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_FALSE(lost[0].win);
    EXPECT_EQ(lost[0].stars, 0);
    const nlohmann::json kept = Prefs(prefs);
    EXPECT_EQ(kept["BestStars." + name], 2);
    EXPECT_TRUE(kept.contains("LevelIndex")) << kept.dump();

    // Better shares for the same play: three stars now, and the best rises.
    levelset["stars"] = {{name, {0.7, share - 0.001}}};
    e2e::WriteFile(content / "levelset.json", levelset.dump());
    const auto better = e2e::ParseLevelLines(PlayLevel(content, prefs, "greedy", 2).out);
    ASSERT_EQ(better.size(), 1u);
    EXPECT_EQ(better[0].stars, 3);
    EXPECT_EQ(Prefs(prefs)["BestStars." + name], 3);
}

}  // namespace
