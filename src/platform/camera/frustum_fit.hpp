// FrustumFit: where a camera of fixed rotation and lens may stand so that every one of a set of
// world points lies inside a safe part of the screen, as close to them as that allows. Along
// the screen axis that binds, the place is exact; along the other the camera has room to move,
// which a follow uses to keep its target nearer the middle.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <span>

namespace driftwood::platform {

// Parts of the screen to keep clear, as fractions of its width and height (y down).
struct ScreenInsets {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    bool operator==(const ScreenInsets&) const = default;
};

struct FrustumFit {
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float depth = 0.0f;          // camera position along its forward axis
    glm::vec2 rightRange{0.0f};  // allowed camera positions along its right axis
    glm::vec2 upRange{0.0f};     // and along its up axis

    // Empty when there are no points or the safe part of the screen is empty.
    // `verticalFovDegrees` and `aspect` (width / height) are the lens; `nearPlane` keeps every
    // point in front of the camera; `backOff` steps back further, to leave room to follow.
    static std::optional<FrustumFit> Solve(glm::quat rotation, float verticalFovDegrees, float aspect,
                                           std::span<const glm::vec3> points, ScreenInsets insets,
                                           float nearPlane = 0.5f, float backOff = 0.0f);

    // The allowed position nearest to the one that would put `target` at `screenAt` (fractions
    // of the screen, y down).
    glm::vec3 PositionFor(glm::vec3 target, glm::vec2 screenAt, float verticalFovDegrees, float aspect) const;
};

}  // namespace driftwood::platform
