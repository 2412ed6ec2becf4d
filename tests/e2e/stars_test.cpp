// Stars as a player earns and keeps them: the level line counts them by the level's star
// shares, the best of each level stays in the preferences across launches, and a worse result
// never lowers it.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>

#include "app/game_composition.h"
#include "e2e_support.h"
#include "level_content/level_data.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/rect_transform.h"
#include "platform/world.h"
#include "shared/shared_variable.h"
#include "utility/transform_find_deep.h"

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

// A level of the second chapter, played in this process: as it plays, the carpet wears the
// chapter's colour and the bar's star marks stand at the level's own shares.
TEST(Stars, ALevelShowsItsChaptersCarpetAndItsStarMarks) {
    const e2e::TempDir dir;
    const std::filesystem::path content = e2e::CopyShippedContent(dir);
    auto levelset = nlohmann::json::parse(e2e::ReadFile(content / "levelset.json"));
    const std::string name = levelset["levelSet"][3];
    levelset["chapters"] = nlohmann::json::parse(R"([{"name": "One", "firstLevel": 0},
        {"name": "Two", "firstLevel": 3, "carpet": [0.1, 0.2, 0.9]}])");
    levelset["stars"] = {{name, {0.75, 0.9}}};
    e2e::WriteFile(content / "levelset.json", levelset.dump());

    app::Options options = e2e::Headless(app::Autoplay::Greedy, dir.File("prefs.json"), 1, 3);
    options.contentDir = content.string();
    app::HeadlessRunner runner(options);
    glm::vec4 carpet{0.0f};
    float twoMark = -1.0f;
    float threeMark = -1.0f;
    runner.afterFrame = [&](platform::World& world, app::Game& game) {
        if (game.Assets().totalCoolness->Value() == 0) return;  // not started yet
        for (platform::SceneObject* object : world.GetScene().RootObjects()) {
            using Varnock::TransformExtension;
            platform::Transform* root = &object->GetTransform();
            if (auto* found = TransformExtension::FindDeep(*root, "Carpet"))
                carpet = found->GetObject().GetComponent<platform::MeshRenderer>()->color;
            if (auto* found = TransformExtension::FindDeep(*root, "TwoStarMark"))
                twoMark = found->GetObject().GetComponent<platform::RectTransform>()->anchorMin.x;
            if (auto* found = TransformExtension::FindDeep(*root, "ThreeStarMark"))
                threeMark = found->GetObject().GetComponent<platform::RectTransform>()->anchorMin.x;
        }
    };
    std::ostringstream out, err;
    ASSERT_EQ(runner.Run(out, err), 0) << err.str();
    EXPECT_EQ(carpet, glm::vec4(0.1f, 0.2f, 0.9f, 1.0f));
    EXPECT_FLOAT_EQ(twoMark, 0.75f);
    EXPECT_FLOAT_EQ(threeMark, 0.9f);
}

}  // namespace
