// PlaneShape: a circle or an oriented box in the raft plane (world x, world z), and the
// exact overlap tests that triggers and sphere queries use. Touching counts as overlapping.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>

namespace driftwood::platform {

struct PlaneBounds {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
};

struct PlaneShape {
    enum class Kind : std::uint8_t { Circle, Box };

    Kind kind = Kind::Circle;
    glm::vec2 center{0.0f};
    glm::vec2 axis{1.0f, 0.0f};   // the box's own x direction, unit length; ignored by circles
    float radius = 0.0f;          // circles
    glm::vec2 halfExtents{0.0f};  // boxes, along axis and its left-hand perpendicular

    static PlaneShape Circle(glm::vec2 center, float radius);
    static PlaneShape Box(glm::vec2 center, glm::vec2 halfExtents, glm::vec2 axis = {1.0f, 0.0f});

    glm::vec2 SideAxis() const { return {-axis.y, axis.x}; }
    // Inline: the trigger search takes every collider's bounds each step.
    PlaneBounds Bounds() const {
        glm::vec2 extent;
        if (kind == Kind::Circle) {
            extent = glm::vec2(radius);
        } else {
            const glm::vec2 side = SideAxis();
            extent = glm::abs(axis) * halfExtents.x + glm::abs(side) * halfExtents.y;
        }
        return {center - extent, center + extent};
    }

    friend bool operator==(const PlaneShape&, const PlaneShape&) = default;
};

bool Overlaps(const PlaneShape& a, const PlaneShape& b);
// Same kind and every number within `eps`: a fixture built from one still fits the other.
bool NearlyEqual(const PlaneShape& a, const PlaneShape& b, float eps);

}  // namespace driftwood::platform
