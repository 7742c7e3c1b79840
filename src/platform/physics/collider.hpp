// Collider: a component that gives its object a shape in the raft plane, solid or a trigger
// volume. Its tag is its object's tag. While active and enabled it is part of the physics
// world; a Rigidbody on the object or an ancestor carries it, otherwise it is static and
// follows its transform. Field changes (size, radius, isTrigger, center) apply at the next
// physics step.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string_view>

#include "platform/objects/component.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/plane_shape.hpp"

namespace driftwood::platform {

class Rigidbody;
class TriggerPairs;

class Collider : public Component {
  public:
    ~Collider() override;

    bool isTrigger = false;
    glm::vec3 center{0.0f};  // offset in the object's own space

    bool CompareTag(std::string_view t) const { return tag() == t; }
    // The enabled Rigidbody that carries this collider (on its object or an ancestor), or null.
    Rigidbody* attachedRigidbody() const;
    // Creation order: the stable order of queries and trigger calls.
    std::uint64_t sequence() const { return _sequence; }
    // Part of the physics world now (active, enabled, not destroyed).
    bool registered() const { return _body != nullptr; }
    // The shape in the plane as of the last physics step; empty while not registered.
    bool WorldShape(PlaneShape& out) const;

    // Registration follows the component's life. Leaving never sends trigger exits.
    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

    // Outline around `center` in the object's own space, before its scale: a circle or a box
    // centred on the origin.
    virtual PlaneShape LocalOutline() const = 0;

  protected:
    Collider();

  private:
    friend struct PhysicsWorld::Impl;
    friend class TriggerPairs;
    struct Body;  // physics state while registered; see physics_world_impl.hpp

    std::uint64_t _sequence;
    std::uint32_t _registration = 0;  // bumped on every register, so stale trigger events are dropped
    std::unique_ptr<Body> _body;
};

}  // namespace driftwood::platform
