/*
 * Turns an elapsed fraction into an eased one by a closed formula per curve, with no state between
 * calls. Evaluate settles the end points first, so the formulas only see values strictly between 0
 * and 1. The power and bounce families share helpers: an Out form is the In form with time and
 * value reversed, and an InOut form joins two half-size copies at 0.5.
 */
#include "platform/core/easing.h"

#include <cmath>
#include <numbers>

namespace platform {
namespace {

// The curves are written from the standard normalised formulas rather than taken from a
// library: the library forms are start/change/duration based and not all of them hold when the
// start is not 0.
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

float Power(float t, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

// The exponent picks the curve: 2 for Quad up to 5 for Quint.
float InPower(float t, int n) {
    return Power(t, n);
}
// For n = 2 and t = 0.25 this gives 1 - 0.75 * 0.75 = 0.4375, where InPower gives 0.0625.
float OutPower(float t, int n) {
    return 1.0f - Power(1.0f - t, n);
}
// The factor 2^(n-1) makes the halves meet: for n = 3 at t = 0.5 the left one gives 4 * 0.125 =
// 0.5 and the right one 1 - 1/2 = 0.5.
float InOutPower(float t, int n) {
    return t < 0.5f ? Power(2.0f, n - 1) * Power(t, n) : 1.0f - Power(-2.0f * t + 2.0f, n) / 2.0f;
}

// Four parabolas of equal curvature that touch 1 where they join. Since n1 equals d1 squared, the
// first reaches exactly 1 at t = 1/d1. Each later arc shifts t to its own midpoint and adds its
// lowest value: 0.75, then 0.9375, then 0.984375.
float OutBounce(float t) {
    constexpr float n1 = 7.5625f;
    constexpr float d1 = 2.75f;
    if (t < 1.0f / d1) return n1 * t * t;
    if (t < 2.0f / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

}  // namespace

// NaN fails the first comparison and therefore yields 0.
float Evaluate(Ease ease, float t) {
    // Exact end points for every curve (the exponential and elastic forms only approach them).
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return InPower(t, 2);
        case Ease::OutQuad:
            return OutPower(t, 2);
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return InPower(t, 3);
        case Ease::OutCubic:
            return OutPower(t, 3);
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return InPower(t, 4);
        case Ease::OutQuart:
            return OutPower(t, 4);
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        case Ease::InQuint:
            return InPower(t, 5);
        case Ease::OutQuint:
            return OutPower(t, 5);
        case Ease::InOutQuint:
            return InOutPower(t, 5);
        case Ease::InExpo:
            return std::exp2(10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - Power(-2.0f * t + 2.0f, 2)) + 1.0f) / 2.0f;
        case Ease::InBack:
            return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack:
            return t < 0.5f ? (4.0f * t * t * ((kBackInOut + 1.0f) * 2.0f * t - kBackInOut)) / 2.0f
                            : (Power(2.0f * t - 2.0f, 2) *
                                   ((kBackInOut + 1.0f) * (2.0f * t - 2.0f) + kBackInOut) +
                               2.0f) /
                                  2.0f;
        // At t = 1 the sine's argument is -0.75 * 2π/3 = -π/2, so the curve ends on 1; one swing
        // takes 0.3 of the duration.
        case Ease::InElastic:
            return -std::exp2(10.0f * t - 10.0f) *
                   std::sin((10.0f * t - 10.75f) * (2.0f * kPi / 3.0f));
        case Ease::OutElastic:
            return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * (2.0f * kPi / 3.0f)) +
                   1.0f;
        // At t = 0.5 the sine is -1, so both branches give 0.5.
        case Ease::InOutElastic: {
            const float s = std::sin((20.0f * t - 11.125f) * (2.0f * kPi / 4.5f));
            return t < 0.5f ? -(std::exp2(20.0f * t - 10.0f) * s) / 2.0f
                            : (std::exp2(-20.0f * t + 10.0f) * s) / 2.0f + 1.0f;
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        // At t = 0.25 this is (1 - OutBounce(0.5)) / 2 = (1 - 0.765625) / 2, about 0.117.
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value that is no enumerator, which then eases linearly.
    return t;
}

}  // namespace platform
