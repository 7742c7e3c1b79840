// PhysicsWorld: Box2D in the raft plane (world x -> Box2D x, world z -> Box2D y; height is
// visual only). Colliders and rigid bodies are components that register here while active.
#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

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
    // Colliders whose shape touches the sphere (in the plane), in a stable order.
    std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius) const;

    struct Impl;
    Impl& impl() { return *_impl; }

private:
    std::unique_ptr<Impl> _impl;
};

}  // namespace driftwood::platform
