/*
 * Compares curve values with hand-worked ones, before the first key, past the last and with no
 * keys at all, and checks that added keys are kept in time order.
 */
#include "platform/animation/animation_curve.h"

#include <gtest/gtest.h>

namespace {

using platform::AnimationCurve;

TEST(AnimationCurveTest, EvaluatesKeysSegmentsAndEnds) {
    const AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 1);
    // Flat ends make this 3t² - 2t³: at t = 0.25, 0.1875 - 0.03125 = 0.15625.
    const AnimationCurve eased = AnimationCurve::EaseInOut(0, 0, 1, 1);
    const AnimationCurve single({{0.5f, 3.0f}});
    const AnimationCurve unsorted({{1, 5, 0, 0}, {0, 1, 0, 0}});
    struct Case {
        const AnimationCurve& curve;
        float time;
        float value;
    } const cases[] = {
        {linear, -1, 0},     {linear, 0, 0},           {linear, 0.5f, 0.25f},
        {linear, 1, 0.5f},   {linear, 2, 1},           {linear, 9, 1},
        {eased, 0.5f, 0.5f}, {eased, 0.25f, 0.15625f}, {single, 0, 3},
        {single, 7, 3},      {unsorted, 0, 1},         {unsorted, 1, 5},
        {unsorted, 0.5f, 3}, {AnimationCurve(), 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.value, 1e-6f) << "at " << c.time;
    EXPECT_FLOAT_EQ(linear.LastKeyTime(), 2);
    EXPECT_FLOAT_EQ(AnimationCurve().LastKeyTime(), 0);
}

TEST(AnimationCurveTest, AddKeyKeepsTimeOrder) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey({2, 1}), 0);
    // Time 1 goes in ahead of the key at 2, so the returned index is 0 again, not the count of
    // keys so far.
    EXPECT_EQ(curve.AddKey({1, 0}), 0);
    EXPECT_EQ(curve.AddKey({3, 0}), 2);
    EXPECT_EQ(curve.Length(), 3);
    EXPECT_FLOAT_EQ(curve.LastKeyTime(), 3);
}

}  // namespace
