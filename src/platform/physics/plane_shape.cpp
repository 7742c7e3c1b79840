// Overlap tests in the plane: circle/circle, circle/box and box/box (separating axes).
#include "platform/physics/plane_shape.hpp"

#include <algorithm>
#include <cmath>

namespace driftwood::platform {

// Builds circles and oriented boxes in the plane, then picks the exact overlap test from the kinds
// of the two shapes. Mixed pairs go to CircleBox with the circle first, so one test serves both
// orders. Comparisons accept equality, which is what makes touching count. Box axes must be unit
// length, because dot products with them are taken as distances.
PlaneShape PlaneShape::Circle(glm::vec2 center, float radius) {
    PlaneShape s;
    s.kind = Kind::Circle;
    s.center = center;
    s.radius = radius;
    return s;
}

PlaneShape PlaneShape::Box(glm::vec2 center, glm::vec2 halfExtents, glm::vec2 axis) {
    PlaneShape s;
    s.kind = Kind::Box;
    s.center = center;
    s.halfExtents = halfExtents;
    s.axis = axis;
    return s;
}

namespace {

bool CircleCircle(const PlaneShape& a, const PlaneShape& b) {
    const glm::vec2 d = a.center - b.center;
    const float r = a.radius + b.radius;
    return glm::dot(d, d) <= r * r;
}

bool CircleBox(const PlaneShape& circle, const PlaneShape& box) {
    const glm::vec2 d = circle.center - box.center;
    const glm::vec2 local(glm::dot(d, box.axis), glm::dot(d, box.SideAxis()));
    // The nearest point of the box in its own frame. With half extents (1, 1), local (3, 0.5)
    // clamps to (1, 0.5), a gap of 2; a centre inside the box gives a gap of 0.
    const glm::vec2 nearest = glm::clamp(local, -box.halfExtents, box.halfExtents);
    const glm::vec2 gap = local - nearest;
    return glm::dot(gap, gap) <= circle.radius * circle.radius;
}

float ProjectedRadius(const PlaneShape& box, glm::vec2 n) {
    return box.halfExtents.x * std::abs(glm::dot(box.axis, n)) +
           box.halfExtents.y * std::abs(glm::dot(box.SideAxis(), n));
}

bool BoxBox(const PlaneShape& a, const PlaneShape& b) {
    const glm::vec2 d = b.center - a.center;
    const glm::vec2 axes[4] = {a.axis, a.SideAxis(), b.axis, b.SideAxis()};
    // Two boxes are apart exactly when their projections separate along one of these four side
    // directions.
    for (const glm::vec2& n : axes)
        if (std::abs(glm::dot(d, n)) > ProjectedRadius(a, n) + ProjectedRadius(b, n)) return false;
    return true;
}

}  // namespace

bool Overlaps(const PlaneShape& a, const PlaneShape& b) {
    using Kind = PlaneShape::Kind;
    if (a.kind == Kind::Circle && b.kind == Kind::Circle) return CircleCircle(a, b);
    if (a.kind == Kind::Circle) return CircleBox(a, b);
    if (b.kind == Kind::Circle) return CircleBox(b, a);
    return BoxBox(a, b);
}

bool NearlyEqual(const PlaneShape& a, const PlaneShape& b, float eps) {
    auto close = [eps](glm::vec2 x, glm::vec2 y) {
        return std::abs(x.x - y.x) <= eps && std::abs(x.y - y.y) <= eps;
    };
    if (a.kind != b.kind || !close(a.center, b.center)) return false;
    if (a.kind == PlaneShape::Kind::Circle) return std::abs(a.radius - b.radius) <= eps;
    // Axes compare by component, so a box turned half round counts as different.
    return close(a.halfExtents, b.halfExtents) && close(a.axis, b.axis);
}

}  // namespace driftwood::platform
