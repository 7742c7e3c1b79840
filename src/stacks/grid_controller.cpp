// GridController: grid coordinates and offsets.
#include "stacks/grid_controller.hpp"

#include <algorithm>

namespace driftwood::stacks {

GridCord GridController::GetCord(int index) const {
    const glm::vec2 size = groundSize.Value();
    // A zero-sized ground would divide by zero; treat it as one item per row and layer.
    const int perRow = std::max(1, static_cast<int>(size.x));
    const int perLayer = std::max(1, static_cast<int>(size.x * size.y));
    if (index <= 0) return {};
    const int layer = index / perLayer;
    const int rem = index - layer * perLayer;
    if (rem == 0) return {layer, 0, 0};
    // Rows divide in floating point, as the designers' fractional row sizes expect.
    const int row = static_cast<int>(static_cast<float>(rem) / (size.x > 0.0f ? size.x : 1.0f));
    return {layer, row, rem % perRow};
}

glm::vec3 GridController::GetPosition(int index) const {
    const GridCord c = GetCord(index);
    const glm::vec3 s = space.Value();
    const float layer = static_cast<float>(c.layer) * s.y;
    const float row = static_cast<float>(c.row) * s.x;
    const float column = static_cast<float>(c.column) * s.z;
    switch (direction) {
        case QueueDirection::X:
            return {layer, row, column};
        case QueueDirection::Z:
            return {row, column, layer};
        case QueueDirection::Y:
        default:
            return {row, layer, column};
    }
}

}  // namespace driftwood::stacks
