// BoxCollider outline.
#include "platform/physics/box_collider.hpp"

namespace driftwood::platform {

PlaneShape BoxCollider::LocalOutline() const {
    // Halved into half extents: size 4 by 2 gives 2 by 1.
    return PlaneShape::Box({0.0f, 0.0f}, glm::vec2(size.x, size.z) * 0.5f);
}

}  // namespace driftwood::platform
