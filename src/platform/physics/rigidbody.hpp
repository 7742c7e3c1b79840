// Rigidbody: makes its object (and the colliders on it and its children) a moving body.
// Dynamic bodies are moved by the physics step and write their x and z back to the
// transform after it (height y is left alone); kinematic bodies follow their transform or
// MovePosition and push dynamic bodies out of the way. Rotation always belongs to the
// transform: bodies never spin from contacts.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>

#include "platform/objects/component.hpp"
#include "platform/physics/physics_world.hpp"

namespace driftwood::platform {

enum class ForceMode : std::uint8_t {
    Force,          // mass * distance / s^2, spread over the next step
    Acceleration,   // distance / s^2, over the next step, whatever the mass
    Impulse,        // mass * distance / s, at once
    VelocityChange  // distance / s, at once, whatever the mass
};

enum class RigidbodyConstraints : std::uint8_t {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,  // height is never simulated; accepted for completeness
    FreezePositionZ = 4,
    FreezeRotation = 8,  // always true in effect
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool Has(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flag)) != 0;
}

class Rigidbody : public Component {
  public:
    Rigidbody();
    ~Rigidbody() override;

    // Fields take effect at the next physics step.
    bool isKinematic = false;
    float mass = 1.0f;
    float drag = 0.0f;  // linear damping: v *= 1 / (1 + dt * drag) each step
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    // World velocity in the plane; y reads 0 and is ignored when set.
    glm::vec3 velocity() const;
    void SetVelocity(glm::vec3 v);
    // Forces and impulses act on dynamic bodies only, as in common engines.
    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    // Kinematic: glides there during the next step (pushing what is in the way).
    // Dynamic: placed there at the next step. Height is set as given.
    void MovePosition(glm::vec3 position);

    std::uint64_t sequence() const { return _sequence; }

    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

  private:
    friend struct PhysicsWorld::Impl;
    struct Body;  // physics state while registered; see physics_world_impl.hpp

    std::uint64_t _sequence;
    // Kept while not registered, handed to the body when it is made.
    glm::vec2 _pendingVelocity{0.0f};
    glm::vec2 _pendingForce{0.0f};
    std::unique_ptr<Body> _body;
};

}  // namespace driftwood::platform
