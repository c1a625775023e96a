// Named easing functions. An ease maps the linear progress of a tween (0 at its start, 1 at its
// end) to the progress that is shown; some eases (Back, Elastic) overshoot below 0 or above 1
// on the way, but every ease maps 0 to 0 and 1 to 1.
#pragma once

namespace engine {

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
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The eased progress for linear progress `t`; `t` outside 0..1 is clamped.
float EvaluateEase(Ease ease, float t);

}  // namespace engine
