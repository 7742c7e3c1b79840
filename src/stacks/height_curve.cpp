// HeightCurve: cubic Hermite between keys with finite-difference slopes.
#include "stacks/height_curve.hpp"

#include <algorithm>

namespace driftwood::stacks {

HeightCurve::HeightCurve(std::vector<glm::vec2> keys) : _keys(std::move(keys)) {
    std::stable_sort(_keys.begin(), _keys.end(), [](glm::vec2 a, glm::vec2 b) { return a.x < b.x; });
}

HeightCurve HeightCurve::Arc(float height) {
    // Flat at the top, so the item seems to hang a moment before it drops into place.
    return HeightCurve({{0.0f, 0.0f}, {0.5f, height}, {1.0f, 0.0f}});
}

float HeightCurve::Slope(std::size_t i) const {
    // End keys take the slope of their one segment; inner keys the slope across both neighbours.
    const std::size_t last = _keys.size() - 1;
    const glm::vec2 a = _keys[i == 0 ? 0 : i - 1];
    const glm::vec2 b = _keys[i == last ? last : i + 1];
    const float dt = b.x - a.x;
    return dt > 0.0f ? (b.y - a.y) / dt : 0.0f;
}

float HeightCurve::Evaluate(float t) const {
    if (_keys.empty()) return 0.0f;
    if (t <= _keys.front().x) return _keys.front().y;
    if (t >= _keys.back().x) return _keys.back().y;
    auto upper =
        std::upper_bound(_keys.begin(), _keys.end(), t, [](float v, glm::vec2 k) { return v < k.x; });
    const std::size_t i1 = static_cast<std::size_t>(upper - _keys.begin());
    const std::size_t i0 = i1 - 1;
    const glm::vec2 k0 = _keys[i0], k1 = _keys[i1];
    const float span = k1.x - k0.x;
    if (span <= 0.0f) return k1.y;
    const float s = (t - k0.x) / span;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * k0.y + h10 * span * Slope(i0) + h01 * k1.y + h11 * span * Slope(i1);
}

}  // namespace driftwood::stacks
