#pragma once

namespace platform {

/// The standard easing curves. Each maps the elapsed fraction of a tween (0..1) to the fraction of
/// the way from the start value to the end value; Back and Elastic curves leave 0..1 on the way.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The easing of tweens that name none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// The eased fraction at `t`; `t` is clamped to 0..1, and every curve gives exactly 0 at 0 and
/// exactly 1 at 1.
float Evaluate(Ease ease, float t);

}  // namespace platform
