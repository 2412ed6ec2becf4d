/*
 * Checks the linear mapping from screen pixels to drag-pad coordinates, and the share of a score
 * in its total, on plain values without a world or frames.
 */
#include "gameplay/drag_pad.h"

#include <gtest/gtest.h>

#include "gameplay/coolness_share.h"

namespace {

TEST(DragPadTest, TheScreenSpansThePadAndTheGainStretchesItFromTheLeftAndBottomEdges) {
    const DragPad pad{3.0f, 1.0f, {540.0f, 960.0f}};
    EXPECT_EQ(pad.ToPad({0.0f, 0.0f}), glm::vec2(-3.0f, -1.0f));
    EXPECT_EQ(pad.ToPad({270.0f, 480.0f}), glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(pad.ToPad({540.0f, 960.0f}), glm::vec2(3.0f, 1.0f));
    const DragPad doubled{3.0f, 2.0f, {540.0f, 960.0f}};
    EXPECT_EQ(doubled.ToPad({0.0f, 0.0f}), glm::vec2(-3.0f, -1.0f));
    // Gain 2 doubles the distance from the bottom-left corner: x is -3 + 270 * 2 * 6 / 540 = 3, so
    // half the screen already reaches the far edge.
    EXPECT_EQ(doubled.ToPad({270.0f, 480.0f}), glm::vec2(3.0f, 1.0f));
}

TEST(DragPadTest, UnitsPerPixelIsTheStepOfTheMapping) {
    // What the built-in player aims with must be what the input manager maps with.
    for (const DragPad pad :
         {DragPad{3.0f, 1.0f, {540.0f, 960.0f}}, DragPad{2.5f, 1.5f, {1080.0f, 1920.0f}}}) {
        const float step = pad.ToPad({101.0f, 0.0f}).x - pad.ToPad({100.0f, 0.0f}).x;
        EXPECT_NEAR(step, pad.UnitsPerPixel(), 1e-5f);
    }
}

TEST(CoolnessShareTest, ScoreOverTotalAndNothingWithoutATotal) {
    const struct {
        int score;
        int total;
        // A total of zero or less must give 0 whatever the score, so 3 of -4 is 0 and not -0.75.
        float share;
    } cases[] = {{0, 10, 0.0f}, {7, 10, 0.7f}, {10, 10, 1.0f}, {3, 0, 0.0f}, {3, -4, 0.0f}};
    for (const auto& c : cases)
        EXPECT_EQ(CoolnessShare(c.score, c.total), c.share) << c.score << "/" << c.total;
}

}  // namespace
