// PhysicsWorld: Box2D in the raft plane (world x -> Box2D x, world z -> Box2D y; height is
// visual only). Colliders and rigid bodies are components that register here while active.
// The engine calls Step then DispatchTriggers once per fixed step.
//
// Triggers: an overlap counts when at least one side is a trigger and at least one side is
// carried by a Rigidbody (dynamic or kinematic); two static colliders never meet, and
// colliders carried by the same Rigidbody never meet each other. Enter and exit calls reach
// every component of both objects (and of the carrying Rigidbody's object; disabled
// components too, as in common engines), exits before enters, in creation order. A collider that is disabled,
// deactivated or destroyed simply leaves: no exit is sent, and it enters again once it is back and still
// overlapping.
#pragma once
#include <cstddef>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace driftwood::platform {

class Engine;
class Collider;

class PhysicsWorld {
  public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One fixed step: bodies take their transforms, Box2D steps, dynamic bodies write back.
    void Step(double dt);
    // Sends the trigger enters and exits found by the last step to both objects' components.
    void DispatchTriggers();
    // Colliders whose shape touches the sphere (in the plane; touching counts), triggers
    // included, ordered by creation. Shapes are those of the last physics step (or of the
    // moment a collider was enabled). The pointers are valid until objects are destroyed.
    std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius) const;
    // Same, into `out` (cleared first), for callers that query often.
    void OverlapSphere(glm::vec3 center, float radius, std::vector<Collider*>& out) const;

    std::size_t TriggerOverlapCount() const;

    struct Impl;
    Impl& impl() { return *_impl; }

  private:
    std::unique_ptr<Impl> _impl;
};

}  // namespace driftwood::platform
