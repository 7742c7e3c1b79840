// The stock pose functions.
#include "platform/animation/poses.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/animation/animator.hpp"

namespace driftwood::platform {

namespace {
// Makes pose functions that turn a state's clock, and for Bounce a float parameter too, into an
// offset from the rest pose. The returned lambdas hold copies of their settings and keep nothing
// between calls, so equal input gives an equal pose.
constexpr float kPi = glm::pi<float>();

// Fraction of the current pass; a clip that does not loop reads 1 at its end and beyond.
float Progress(const PoseInput& in) {
    // Normalized time 2.25 reads as 0.25, and exactly 1 wraps to 0.
    if (in.loop) return in.normalizedTime - std::floor(in.normalizedTime);
    return std::clamp(in.normalizedTime, 0.0f, 1.0f);
}

glm::quat AboutAxis(float degrees, glm::vec3 axis) {
    return glm::angleAxis(glm::radians(degrees), axis);
}
}  // namespace

float Poses::EaseInOut(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

PoseFunction Poses::Rest() {
    return [](const PoseInput&) { return Pose{}; };
}

PoseFunction Poses::Bob(float height, float periodSeconds) {
    return [=](const PoseInput& in) {
        Pose p;
        const float period = periodSeconds > 0.0f ? periodSeconds : 1.0f;
        // Starts at 0, peaks at height half a period in, and never goes below rest.
        p.position.y = height * 0.5f * (1.0f - std::cos(2.0f * kPi * in.stateTime / period));
        return p;
    };
}

PoseFunction Poses::Bounce(std::string speedParameter, float height, float stepsPerSecond,
                           float leanDegrees) {
    return [=](const PoseInput& in) {
        const float s = std::clamp(in.animator.GetFloat(speedParameter), 0.0f, 1.0f);
        const float phase = kPi * stepsPerSecond * in.stateTime;
        Pose p;
        // The absolute value makes every half turn a hop, so 4 steps per second land every 0.25 s.
        // The sway below keeps the sign and tilts to alternate sides.
        p.position.y = height * s * std::abs(std::sin(phase));
        p.rotation = AboutAxis(leanDegrees * s, {1, 0, 0}) * AboutAxis(5.0f * s * std::sin(phase), {0, 0, 1});
        return p;
    };
}

PoseFunction Poses::Squash(float amount) {
    return [=](const PoseInput& in) {
        // Zero at both ends and 1 midway, where an amount of 0.3 scales the axes by 1.3, 0.7 and
        // 1.3.
        const float k = std::sin(kPi * Progress(in));
        Pose p;
        p.scale = {1.0f + amount * k, 1.0f - amount * k, 1.0f + amount * k};
        return p;
    };
}

PoseFunction Poses::TipOver(float degrees, float seconds, float drop) {
    return [=](const PoseInput& in) {
        // A duration of zero or less skips the division and shows the fallen pose at once. Halfway
        // through, t is 0.5 and e 0.25, so a 90 degree fall has turned 22.5.
        const float t = seconds > 0.0f ? std::clamp(in.stateTime / seconds, 0.0f, 1.0f) : 1.0f;
        // Falls faster as it goes, like a body losing balance.
        const float e = t * t;
        Pose p;
        p.rotation = AboutAxis(-degrees * e, {0, 0, 1});
        p.position.y = -drop * e;
        return p;
    };
}

}  // namespace driftwood::platform
