/*
 * Checks the easing curves of platform::Evaluate from four sides: exact end values, sample points,
 * symmetry and overshoot. Each test is driven by a table or a short scan, and Evaluate takes just
 * a curve and a fraction, so the tests share constant tables and can run in any order. The curve
 * tables are written by hand, so a curve added to Ease is covered after it has been entered here
 * as well.
 */
#include "platform/core/easing.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace {

using platform::Ease;
using platform::Evaluate;

constexpr float kPi = std::numbers::pi_v<float>;

// Walked by the end-point test. Nothing ties this list to the enum, so a missing entry goes
// unnoticed.
constexpr Ease kAll[] = {
    Ease::Linear,      Ease::InSine,     Ease::OutSine,      Ease::InOutSine, Ease::InQuad,
    Ease::OutQuad,     Ease::InOutQuad,  Ease::InCubic,      Ease::OutCubic,  Ease::InOutCubic,
    Ease::InQuart,     Ease::OutQuart,   Ease::InOutQuart,   Ease::InQuint,   Ease::OutQuint,
    Ease::InOutQuint,  Ease::InExpo,     Ease::OutExpo,      Ease::InOutExpo, Ease::InCirc,
    Ease::OutCirc,     Ease::InOutCirc,  Ease::InBack,       Ease::OutBack,   Ease::InOutBack,
    Ease::InElastic,   Ease::OutElastic, Ease::InOutElastic, Ease::InBounce,  Ease::OutBounce,
    Ease::InOutBounce,
};

// The ends are compared with EXPECT_EQ, not a tolerance: a curve such as an exponential, whose
// plain formula only comes close to 0 or 1, must still return the exact value there.
TEST(Easing, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    for (Ease ease : kAll) {
        // The trace prints the numeric value of the enum, which is what identifies the failing
        // curve in the output.
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f);
        // Outside 0..1 the fraction is clamped.
        EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f);
    }
}

struct Sample {
    Ease ease;
    float t;
    float expected;
};

// Values worked out by hand from the closed forms of the curves.
const Sample kSamples[] = {
    {Ease::Linear, 0.3f, 0.3f},
    {Ease::InSine, 0.5f, 1.0f - std::cos(kPi / 4.0f)},
    {Ease::OutSine, 0.5f, std::sin(kPi / 4.0f)},
    {Ease::InOutSine, 0.25f, (1.0f - std::cos(kPi / 4.0f)) / 2.0f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InQuint, 0.5f, 0.03125f},
    {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InOutQuint, 0.25f, 0.015625f},
    {Ease::InExpo, 0.5f, 1.0f / 32.0f},
    {Ease::OutExpo, 0.5f, 1.0f - 1.0f / 32.0f},
    {Ease::InOutExpo, 0.5f, 0.5f},
    {Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
    {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
    // s = 1.70158: (s + 1) t^3 - s t^2 dips below 0 before it rises.
    {Ease::InBack, 0.5f, 2.70158f * 0.125f - 1.70158f * 0.25f},
    {Ease::OutBack, 0.5f, 1.0f - (2.70158f * 0.125f - 1.70158f * 0.25f)},
    {Ease::InOutBack, 0.5f, 0.5f},
    {Ease::OutElastic, 0.1f, std::exp2(-1.0f) * std::sin(0.25f * 2.0f * kPi / 3.0f) + 1.0f},
    // The bounce touches 1 at t = 1/2.75 and again at the end.
    {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::InOutBounce, 0.5f, 0.5f},
};

// The tolerance of 1e-5 leaves room for float rounding, since the expected values are themselves
// computed in float, some through sine, square root or exp2.
TEST(Easing, MatchesTheClosedForms) {
    for (const Sample& sample : kSamples) {
        SCOPED_TRACE(static_cast<int>(sample.ease));
        EXPECT_NEAR(Evaluate(sample.ease, sample.t), sample.expected, 1e-5f) << "t=" << sample.t;
    }
}

// One row ties the three variants of a curve together so that each can be checked against the
// others without any expected numbers.
struct Family {
    Ease in, out, inOut;
    // In-out is the in curve squeezed into the first half (Back and Elastic use their own
    // in-out constants, so only their out-in mirror is checked).
    bool inOutFromIn;
};

const Family kFamilies[] = {
    {Ease::InSine, Ease::OutSine, Ease::InOutSine, true},
    {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, true},
    {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, true},
    {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, true},
    {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, true},
    {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, true},
    {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, true},
    {Ease::InBack, Ease::OutBack, Ease::InOutBack, false},
    {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, false},
    {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, true},
};

// The out curve must equal the in curve turned about the centre. For the quadratic at t = 0.25,
// in(0.75) is 0.5625, so out(0.25) must be 0.4375.
TEST(Easing, OutMirrorsInAndInOutJoinsTheHalves) {
    for (const Family& family : kFamilies) {
        SCOPED_TRACE(static_cast<int>(family.in));
        // The step of 0.05 is added up in float, so the points are only roughly multiples of it;
        // the checks hold at whatever t results.
        for (float t = 0.05f; t < 1.0f; t += 0.05f) {
            EXPECT_NEAR(Evaluate(family.out, t), 1.0f - Evaluate(family.in, 1.0f - t), 1e-5f)
                << "t=" << t;
            // Every in-out curve is point-symmetric about the middle.
            EXPECT_NEAR(Evaluate(family.inOut, t), 1.0f - Evaluate(family.inOut, 1.0f - t), 1e-5f)
                << "t=" << t;
            // Past the middle 2t would exceed 1 and be clamped, so only the first half is
            // compared. For the quadratic at t = 0.25 this is in(0.5) / 2 = 0.125; the symmetry
            // check above covers the second half.
            if (family.inOutFromIn && t < 0.5f) {
                EXPECT_NEAR(Evaluate(family.inOut, t), Evaluate(family.in, 2.0f * t) / 2.0f, 1e-5f)
                    << "t=" << t;
            }
        }
    }
}

TEST(Easing, BackOvershootsAndElasticSwingsPastTheEnds) {
    // With s = 1.70158 this is 2.70158 * 0.027 - 1.70158 * 0.09, about -0.08. OutBack at 0.7 is
    // its mirror, about 1.08.
    EXPECT_LT(Evaluate(Ease::InBack, 0.3f), 0.0f);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);
    bool elasticBelowZero = false;
    // The elastic curve swings to both sides of zero, so a scan looks for any negative value
    // instead of relying on one chosen t.
    for (float t = 0.5f; t < 1.0f; t += 0.01f) elasticBelowZero |= Evaluate(Ease::InElastic, t) < 0;
    EXPECT_TRUE(elasticBelowZero);
}

}  // namespace
