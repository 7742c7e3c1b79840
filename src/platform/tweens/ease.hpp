// Ease: the easing curves tweens shape their progress with, and their evaluation.
#pragma once

namespace driftwood::platform {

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

// Maps progress t in 0..1 to eased progress; every curve gives 0 at 0 and 1 at 1. Back and
// Elastic overshoot on the way. t outside 0..1 is clamped.
float EvaluateEase(Ease ease, float t);

}  // namespace driftwood::platform
