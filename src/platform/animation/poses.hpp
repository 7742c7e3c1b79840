// Poses: the stock pose functions templates put in a ProceduralPose table, one per kind of
// motion a person should read at a glance. Angles are degrees, times are clip seconds.
#pragma once
#include <string>

#include "platform/animation/procedural_pose.hpp"

namespace driftwood::platform {

struct Poses {
    // No offset: the model at rest.
    static PoseFunction Rest();
    // Gentle up and down breathing.
    static PoseFunction Bob(float height = 0.04f, float periodSeconds = 1.6f);
    // Walking/running: hops, sway and forward lean that grow with the float parameter (0..1).
    static PoseFunction Bounce(std::string speedParameter = "speed", float height = 0.12f,
                               float stepsPerSecond = 4.0f, float leanDegrees = 10.0f);
    // A quick squash over the clip: wide and short at its middle, back at rest by its end.
    static PoseFunction Squash(float amount = 0.3f);
    // Falls onto its side over `seconds` and stays there, sinking by `drop`.
    static PoseFunction TipOver(float degrees = 90.0f, float seconds = 0.45f, float drop = 0.0f);

    // Ease in and out on 0..1 (clamped).
    static float EaseInOut(float t);
};

}  // namespace driftwood::platform
