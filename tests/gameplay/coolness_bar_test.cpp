/*
 * Checks the score gauge and the crowd, both of which judge a score as a share of a total against
 * a winning threshold. The gauge takes its score through UpdateCoolness, tweens its fill over the
 * following frames and raises a win or lose signal when the end panel is shown. The crowd reads
 * score and total from shared assets when told to react, then triggers its animators and confetti.
 * The fixtures wire these assets and step frames, because tweened values arrive only with time.
 */
#include "gameplay/coolness_bar.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gameplay/crowd_controller.h"
#include "gameplay_test_support.h"
#include "platform/animation/animator.h"
#include "platform/core/scene_object.h"
#include "platform/render/particle_system.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"

namespace {

using gameplay_test::SignalLog;

class CoolnessBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        total = &assets.Create<SharedInt>("totalCoolness", 10);
        filterWin = &assets.Create<SharedFloat>("filterWin", 0.7f);
        onWin = &assets.Create<Signal>("onWin");
        onLose = &assets.Create<Signal>("onLose");
        wins.Listen(*onWin);
        losses.Listen(*onLose);
        // Six pictures for five fifths: indices 0 to 4 cover the fifths and index 5 belongs to the
        // full bar alone.
        for (int i = 0; i < 6; ++i) {
            auto emoji = std::make_shared<platform::Sprite>();
            emoji->name = "emoji" + std::to_string(i);
            emojis.push_back(emoji);
        }

        platform::Scene& scene = test.scene();
        platform::SceneObject& gauge = scene.CreateObject("Gauge");
        {
            // The inner block closes the scope before the step below, so the bar is fully wired
            // when its first frame runs.
            platform::Scene::BuildScope build(scene);
            Build(gauge);
        }
        test.Step();  // the bar's first frame, which clears the fills, runs before any score
    }
    void Build(platform::SceneObject& gauge) {
        platform::Scene& scene = test.scene();
        fill = &scene.CreateObject("Fill", &gauge.GetTransform()).AddComponent<platform::Image>();
        holder =
            &scene.CreateObject("Emoji", &gauge.GetTransform()).AddComponent<platform::Image>();
        bar = &gauge.AddComponent<CoolnessBar>();
        bar->barFill = fill;
        bar->emojiHolder = holder;
        bar->emojis.assign(emojis.begin(), emojis.end());
        bar->filterWin = filterWin;
        bar->totalCoolness = total;
        bar->onWin = onWin;
        bar->onLose = onLose;
    }

    /// Gives the bar a score and lets the fill arrive.
    void Score(int value) {
        bar->UpdateCoolness(value);
        // Thirty frames are half a second, twice the length of the quarter-second tween, so the
        // fill has settled when a test reads it.
        test.Step(30);
    }
    std::string EmojiShown() const { return holder->sprite ? holder->sprite->name : "none"; }

    // Declared before the world and therefore destroyed after it, since the components in the
    // world keep pointers to these assets.
    AssetRegistry assets;
    testing_support::TestWorld test;
    SharedInt* total = nullptr;
    SharedFloat* filterWin = nullptr;
    Signal* onWin = nullptr;
    Signal* onLose = nullptr;
    SignalLog wins;
    SignalLog losses;
    std::vector<std::shared_ptr<platform::Sprite>> emojis;
    platform::Image* fill = nullptr;
    platform::Image* holder = nullptr;
    CoolnessBar* bar = nullptr;
};

TEST_F(CoolnessBarTest, TheFillShowsTheShareWithAnEmojiPerFifth) {
    struct Case {
        int score;
        int total;
        std::string emoji;
    };
    // The rows fit an index of the share times five, rounded down: 7 of 10 gives 3.5 and picture
    // 3, 8 of 10 gives picture 4, and 99 of 100 gives 4.95 and still picture 4. Only a full share
    // reaches 5.
    const Case cases[] = {
        {0, 10, "emoji0"},   {1, 10, "emoji0"},  {2, 10, "emoji1"},
        {6, 10, "emoji3"},   {7, 10, "emoji3"},  {8, 10, "emoji4"},
        {99, 100, "emoji4"}, {10, 10, "emoji5"}, {40, 40, "emoji5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.score) + " of " + std::to_string(c.total));
        // The total goes in first, because the score that follows is measured against it.
        total->SetValue(c.total);
        Score(c.score);
        const float share = static_cast<float>(c.score) / static_cast<float>(c.total);
        EXPECT_FLOAT_EQ(fill->fillAmount, share);
        EXPECT_FLOAT_EQ(bar->CurrentFill(), share);
        EXPECT_EQ(EmojiShown(), c.emoji);
    }
}

TEST_F(CoolnessBarTest, TheFillTweensForAQuarterSecondAndTheLatestScoreWins) {
    Score(2);
    bar->UpdateCoolness(6);
    test.Step(6);  // 0.1 s: under way
    EXPECT_GT(bar->CurrentFill(), 0.2f);
    EXPECT_LT(bar->CurrentFill(), 0.6f);
    // The first tween towards 0.6 has about 0.15 s left here. If it kept running beside the new
    // one, the two would compete for the same fill.
    bar->UpdateCoolness(9);  // within the quarter second of the first
    test.Step(30);
    EXPECT_FLOAT_EQ(bar->CurrentFill(), 0.9f);
    EXPECT_FLOAT_EQ(bar->TargetFill(), 0.9f);
}

TEST_F(CoolnessBarTest, TheLatestShareDecidesAndReachingTheThresholdWins) {
    struct Case {
        int score;
        float threshold;
        bool win;
    };
    // The total is 10 from SetUp. Row one needs equality to count as a win: 7 / 10 in float rounds
    // to the same value as the literal 0.7f, so no tolerance is needed. The last row shows that a
    // threshold of 0 is met by a score of 0.
    const Case cases[] = {{7, 0.7f, true}, {6, 0.7f, false}, {10, 1.0f, true}, {0, 0.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.score) + " against " + std::to_string(c.threshold));
        filterWin->SetValue(c.threshold);
        Score(c.score);
        // The logs count over the whole test, so each row compares the growth and not the total.
        const int winsBefore = wins.count;
        const int lossesBefore = losses.count;
        bar->ShowEndPanel();
        EXPECT_EQ(wins.count - winsBefore, c.win ? 1 : 0);
        EXPECT_EQ(losses.count - lossesBefore, c.win ? 0 : 1);
    }
    // Decided on the score just received, not on the fill still on its way up.
    Score(0);
    // No frame follows, so the fill is still at 0. Judging by the fill would lose, while the
    // received share of 0.8 beats 0.7 and wins.
    bar->UpdateCoolness(8);
    filterWin->SetValue(0.7f);
    const int winsBefore = wins.count;
    bar->ShowEndPanel();
    EXPECT_EQ(wins.count, winsBefore + 1);
}

TEST_F(CoolnessBarTest, AnUnsetTotalShowsAnEmptyBarAndShortListsKeepTheirLastPicture) {
    // Score and total are both 0, and a plain float division would give NaN. The bar has to treat
    // the share as 0, which also falls short of the threshold of 0.7 and loses.
    total->SetValue(0);
    Score(0);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.0f);
    EXPECT_EQ(EmojiShown(), "emoji0");
    bar->ShowEndPanel();
    EXPECT_EQ(losses.count, 1);

    // Five pictures do not reach a full bar's index 5: the last one stays.
    bar->emojis.pop_back();
    total->SetValue(10);
    Score(10);
    EXPECT_EQ(EmojiShown(), "emoji4");
}

TEST_F(CoolnessBarTest, ShowAndHideScaleTheGauge) {
    platform::Transform& gauge = bar->GetTransform();
    bar->HideBar();
    // Just over half a second, enough for the scale to reach exactly zero; the comparison has no
    // tolerance.
    test.Step(31);
    EXPECT_EQ(gauge.LocalScale(), glm::vec3(0.0f));
    bar->ShowBar();
    test.Step(15);
    // OutBack overshoots before it settles.
    EXPECT_GT(gauge.LocalScale().x, 1.0f);
    test.Step(16);
    EXPECT_EQ(gauge.LocalScale(), glm::vec3(1.0f));
}

class CrowdControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        threshold = &assets.Create<ConstFloat>("winFilterPercentage", 0.6f);
        platform::Scene& scene = test.scene();
        root = &scene.CreateObject("Crowd");
        platform::Scene::BuildScope build(scene);
        crowd = &root->AddComponent<CrowdController>();
        for (int i = 0; i < 3; ++i) {
            auto& member = scene.CreateObject("Member" + std::to_string(i), &root->GetTransform());
            crowd->crowdAnimators.emplace_back(member.AddComponent<platform::Animator>());
        }
        auto& dancer = scene.CreateObject("StageGirl", &root->GetTransform());
        crowd->stageGirl = dancer.AddComponent<platform::Animator>();
        auto& confetti = scene.CreateObject("Confetti", &root->GetTransform());
        confettiSystem = &confetti.AddComponent<platform::ParticleSystem>();
        crowd->confetti = confetti;
        crowd->winFilterPercentage = threshold;
        crowd->coolness = &assets.Create<SharedInt>("coolness");
        crowd->totalCoolness = &assets.Create<SharedInt>("totalCoolness");
    }
    // The dancer is held apart from the crowd list but must react in the same way, so the checks
    // run over both together.
    std::vector<platform::Animator*> Everyone() const {
        std::vector<platform::Animator*> all;
        for (const auto& member : crowd->crowdAnimators) all.push_back(member.Get());
        all.push_back(crowd->stageGirl.Get());
        return all;
    }

    AssetRegistry assets;
    testing_support::TestWorld test;
    ConstFloat* threshold = nullptr;
    platform::SceneObject* root = nullptr;
    CrowdController* crowd = nullptr;
    platform::ParticleSystem* confettiSystem = nullptr;
};

TEST_F(CrowdControllerTest, TheCrowdStandsInTheClubAndReactsToTheShareWithConfettiOnAWin) {
    // The run's score against the level's total; a level with no total has no share (sad).
    struct Case {
        int score;
        int total;
        const char* trigger;
        const char* other;
    };
    // The threshold is 0.6: 6 of 10 meets it exactly and wins, 59 of 100 falls just short. The
    // second row follows a win, so its reset also has to put the earlier confetti away.
    const Case cases[] = {{6, 10, "cheer", "sad"},
                          {9, 10, "cheer", "sad"},
                          {59, 100, "sad", "cheer"},
                          {5, 0, "sad", "cheer"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.score) + "/" + std::to_string(c.total));
        test.Step();
        crowd->ResetCrowd();
        // Switched off by hand, so that the later check proves ReactToRunScore turns the root on
        // itself. Until then the members can only be asked for ActiveSelf, since nothing under an
        // inactive root is active in the hierarchy.
        root->SetActive(false);
        for (platform::Animator* member : Everyone()) {
            EXPECT_TRUE(member->GetObject().ActiveSelf()) << "in the club before the end";
            EXPECT_TRUE(member->GetTrigger("idle"));
            // Clears the triggers, so that those found after the reaction were set by it and are
            // not left over from the reset or the previous row.
            member->ResetTrigger("idle");
            member->ResetTrigger("cheer");
            member->ResetTrigger("sad");
        }
        EXPECT_FALSE(crowd->confetti->ActiveSelf());
        EXPECT_FALSE(confettiSystem->IsPlaying());

        crowd->coolness->SetValue(c.score);
        crowd->totalCoolness->SetValue(c.total);
        crowd->ReactToRunScore();
        EXPECT_TRUE(root->ActiveSelf());
        const bool won = std::string(c.trigger) == "cheer";
        EXPECT_EQ(crowd->confetti->ActiveSelf(), won) << "confetti only celebrates";
        EXPECT_EQ(confettiSystem->IsPlaying(), won);
        for (platform::Animator* member : Everyone()) {
            EXPECT_TRUE(member->GetObject().ActiveInHierarchy());
            EXPECT_TRUE(member->GetTrigger(c.trigger));
            EXPECT_FALSE(member->GetTrigger(c.other));
        }
    }
}

}  // namespace
