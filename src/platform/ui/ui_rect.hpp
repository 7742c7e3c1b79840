// UiRect: an axis-aligned rectangle in canvas units or screen pixels (origin top left, y down).
#pragma once
#include <algorithm>
#include <glm/glm.hpp>

namespace driftwood::platform {

struct UiRect {
    glm::vec2 min{0.0f};   // top-left corner
    glm::vec2 size{0.0f};  // width, height (never negative once resolved)

    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    float width() const { return size.x; }
    float height() const { return size.y; }
    // Half-open on the far edges, so two touching rects never both contain a point.
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x < min.x + size.x && p.y < min.y + size.y;
    }
    UiRect Scaled(float factor) const { return {min * factor, size * factor}; }
    UiRect Intersect(const UiRect& other) const {
        glm::vec2 lo = glm::max(min, other.min);
        glm::vec2 hi = glm::min(max(), other.max());
        return {lo, glm::max(hi - lo, glm::vec2(0.0f))};
    }
    friend bool operator==(const UiRect&, const UiRect&) = default;
};

}  // namespace driftwood::platform
