// GridController: lays out item places on a three-dimensional grid: a row fills first, then
// the next row of the same layer, then a new layer along `direction`.
#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/objects/component.hpp"
#include "platform/signals/value_ref.hpp"

namespace driftwood::stacks {

// The axis along which full layers are stacked.
enum class QueueDirection { Y = 0, X = 1, Z = 2 };

struct GridCord {
    int layer = 0;
    int row = 0;
    int column = 0;
    friend bool operator==(const GridCord&, const GridCord&) = default;
};

using Vector2Ref = platform::ValueRef<glm::vec2>;
using Vector3Ref = platform::ValueRef<glm::vec3>;

class GridController : public platform::Component {
  public:
    QueueDirection direction = QueueDirection::Y;
    // x = row spacing, y = layer spacing, z = column spacing.
    Vector3Ref space = Vector3Ref::Constant({0.5f, 0.3f, 0.5f});
    // x = items per row, y = rows per layer.
    Vector2Ref groundSize = Vector2Ref::Constant({2.0f, 2.0f});

    GridCord GetCord(int index) const;
    // Offset of place `index` from the grid origin; the layer always uses the y spacing.
    glm::vec3 GetPosition(int index) const;
};

}  // namespace driftwood::stacks
