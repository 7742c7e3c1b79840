// MeshRenderer: draws one primitive shape at its object's transform (unit size, scaled by
// the transform and `size`). The renderer draws every active one; headless runs draw none.
#pragma once
#include <glm/glm.hpp>

#include "platform/objects/component.hpp"
#include "platform/rendering/material.hpp"

namespace driftwood::platform {

enum class Shape { Box, Sphere, Cylinder, Cone, Plane, Capsule };

class MeshRenderer : public Component {
  public:
    MeshRenderer() = default;
    MeshRenderer(Shape meshShape, MaterialPtr meshMaterial, glm::vec3 meshSize = glm::vec3(1.0f),
                 glm::vec3 meshOffset = glm::vec3(0.0f))
        : shape(meshShape), size(meshSize), offset(meshOffset), material(std::move(meshMaterial)) {}

    Shape shape = Shape::Box;
    glm::vec3 size{1.0f};    // local size before the transform's scale
    glm::vec3 offset{0.0f};  // local offset of the shape's centre
    MaterialPtr material;
    bool castShadow = true;
};

}  // namespace driftwood::platform
