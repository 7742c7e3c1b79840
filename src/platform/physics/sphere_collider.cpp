// SphereCollider outline.
#include "platform/physics/sphere_collider.hpp"

namespace driftwood::platform {

// Gives the circle in local units, centred on the origin, unscaled.
PlaneShape SphereCollider::LocalOutline() const {
    return PlaneShape::Circle({0.0f, 0.0f}, radius);
}

}  // namespace driftwood::platform
