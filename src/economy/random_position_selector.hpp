// RandomPositionSelector: an area inside a building (a factory's yard, the store's counter, the
// workshop) from which bot crew draw random walking targets.
#pragma once

#include <glm/vec3.hpp>

#include "platform/objects/component.hpp"

namespace driftwood::economy {

class RandomPositionSelector : public platform::Component {
  public:
    enum class Shape { Circle = 0, Rectangle = 1 };

    Shape shape = Shape::Circle;
    // Circle: half-width of the area.
    float radius = 1.0f;
    // Rectangle: full extent of the area (x, y, z).
    glm::vec3 scale{1.0f};

    // A random world point of the area around this object, drawn from the engine's generator.
    // Circle draws x then z over the square that encloses the circle (not the disc) and keeps y;
    // Rectangle draws x, then z, then y within the box.
    glm::vec3 GetPosition() const;
};

}  // namespace driftwood::economy
