// FrustumFit: per point, staying inside the safe rect is two linear limits on the camera's
// sideways place for a given depth; the closest depth at which both axes still have a place
// is where the limits meet.
#include "platform/camera/frustum_fit.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace driftwood::platform {

namespace {

struct Lens {
    float tanX, tanY;
};

Lens LensOf(float verticalFovDegrees, float aspect) {
    const float tanY = std::tan(glm::radians(std::clamp(verticalFovDegrees, 1.0f, 170.0f)) * 0.5f);
    return {tanY * std::max(aspect, 1e-3f), tanY};
}

}  // namespace

std::optional<FrustumFit> FrustumFit::Solve(glm::quat rotation, float verticalFovDegrees, float aspect,
                                            std::span<const glm::vec3> points, ScreenInsets insets,
                                            float nearPlane, float backOff) {
    if (points.empty()) return std::nullopt;
    const Lens lens = LensOf(verticalFovDegrees, aspect);
    // The safe rect in slopes: x / depth and y / depth (y up) of what shows there.
    const float a = (2.0f * insets.left - 1.0f) * lens.tanX;
    const float b = (1.0f - 2.0f * insets.right) * lens.tanX;
    const float c = (2.0f * insets.bottom - 1.0f) * lens.tanY;
    const float d = (1.0f - 2.0f * insets.top) * lens.tanY;
    if (b - a <= 1e-5f || d - c <= 1e-5f) return std::nullopt;

    const glm::vec3 right = rotation * glm::vec3(1, 0, 0);
    const glm::vec3 up = rotation * glm::vec3(0, 1, 0);
    const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    constexpr float Big = std::numeric_limits<float>::max();
    float minXa = Big, maxXb = -Big, minYc = Big, maxYd = -Big, minZ = Big;
    for (const glm::vec3& p : points) {
        const float x = glm::dot(p, right), y = glm::dot(p, up), z = glm::dot(p, forward);
        minXa = std::min(minXa, x - a * z);
        maxXb = std::max(maxXb, x - b * z);
        minYc = std::min(minYc, y - c * z);
        maxYd = std::max(maxYd, y - d * z);
        minZ = std::min(minZ, z);
    }
    // cx must lie in [maxXb + b cz, minXa + a cz]: non-empty while cz <= (minXa - maxXb) / (b - a).
    const float depthX = (minXa - maxXb) / (b - a);
    const float depthY = (minYc - maxYd) / (d - c);
    FrustumFit fit;
    fit.rotation = rotation;
    fit.depth = std::min({depthX, depthY, minZ - nearPlane}) - std::max(backOff, 0.0f);
    fit.rightRange = {maxXb + b * fit.depth, minXa + a * fit.depth};
    fit.upRange = {maxYd + d * fit.depth, minYc + c * fit.depth};
    return fit;
}

glm::vec3 FrustumFit::PositionFor(glm::vec3 target, glm::vec2 screenAt, float verticalFovDegrees,
                                  float aspect) const {
    const Lens lens = LensOf(verticalFovDegrees, aspect);
    const glm::vec3 right = rotation * glm::vec3(1, 0, 0);
    const glm::vec3 up = rotation * glm::vec3(0, 1, 0);
    const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    const float z = std::max(glm::dot(target, forward) - depth, 1e-3f);
    const float wantX = glm::dot(target, right) - (2.0f * screenAt.x - 1.0f) * lens.tanX * z;
    const float wantY = glm::dot(target, up) - (1.0f - 2.0f * screenAt.y) * lens.tanY * z;
    const float x = std::clamp(wantX, rightRange.x, std::max(rightRange.x, rightRange.y));
    const float y = std::clamp(wantY, upRange.x, std::max(upRange.x, upRange.y));
    return right * x + up * y + forward * depth;
}

}  // namespace driftwood::platform
