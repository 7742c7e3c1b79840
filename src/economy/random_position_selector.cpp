// Drawing a walking target inside a building's area.
#include "economy/random_position_selector.hpp"

#include "platform/engine/engine.hpp"
#include "platform/objects/transform.hpp"
#include "platform/services/random.hpp"

namespace driftwood::economy {

glm::vec3 RandomPositionSelector::GetPosition() const {
    platform::Random& random = engine().random();
    glm::vec3 at = transform().Position();
    if (shape == Shape::Circle) {
        at.x = random.Range(at.x - radius, at.x + radius);
        at.z = random.Range(at.z - radius, at.z + radius);
        return at;
    }
    // The draw order (x, z, y) is part of the contract: a seeded run picks the same points.
    const glm::vec3 half = scale * 0.5f;
    at.x = random.Range(at.x - half.x, at.x + half.x);
    at.z = random.Range(at.z - half.z, at.z + half.z);
    at.y = random.Range(at.y - half.y, at.y + half.y);
    return at;
}

}  // namespace driftwood::economy
