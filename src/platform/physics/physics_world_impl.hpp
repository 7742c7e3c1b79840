// PhysicsWorld internals: the Box2D world and the per-component physics state. Only the
// physics sources include this (it pulls in Box2D).
#pragma once
#include <box2d/box2d.h>

#include <unordered_map>
#include <vector>

#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/plane_shape.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/trigger_pairs.hpp"

namespace driftwood::platform {

class GameObject;
class Transform;

struct Collider::Body {
    b2Body* staticBody = nullptr;  // its own body while no Rigidbody carries it
    b2Fixture* fixture = nullptr;  // null until the next sync when its carrier went away
    Rigidbody* carrier = nullptr;
    PlaneShape local;  // what the fixture was built from, in its body's frame
    bool trigger = false;
    PlaneShape world;  // as of the last sync or step
    // CarrierOf's last answer, good while neither the hierarchy nor the bodies changed.
    Rigidbody* carrierFound = nullptr;
    std::uint64_t carrierHierarchy = UINT64_MAX;
    std::uint64_t carrierBodies = UINT64_MAX;
    // What a static collider's shape was last worked out from: while none of it changed, its
    // sync has nothing to do.
    std::uint64_t staticPose = UINT64_MAX;  // its transform's WorldVersion
    glm::vec3 staticCenter{0.0f};
    PlaneShape staticOutline;
    // A carried collider's last sync: its transform's WorldVersion and where its body stood.
    std::uint64_t carriedPose = UINT64_MAX;
    b2Transform carriedFrom{};
};

struct Rigidbody::Body {
    b2Body* body = nullptr;
    glm::vec2 written{0.0f};  // plane position last taken from or written to the transform
    glm::vec2 heading{1.0f, 0.0f};
    b2Vec2 stepStart{0.0f, 0.0f};
    bool moveQueued = false;
    glm::vec3 moveTarget{0.0f};
    bool gliding = false;  // a kinematic MovePosition is being carried out by velocity
    b2Vec2 heldVelocity{0.0f, 0.0f};
};

struct PhysicsWorld::Impl {
    explicit Impl(Engine& engine);
    ~Impl();

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    Rigidbody* CarrierOf(const Collider& collider) const;

    void Step(float dt);
    void Query(const PlaneShape& shape, std::vector<Collider*>& out) const;

    Engine& engine;
    b2World world{b2Vec2(0.0f, 0.0f)};
    std::vector<Collider*> colliders;  // registered, in creation order
    std::vector<Rigidbody*> bodies;    // registered, in creation order
    std::unordered_map<const GameObject*, Rigidbody*> bodyOn;
    std::uint64_t bodiesVersion = 0;  // bumped whenever bodyOn changes
    TriggerPairs triggers;

  private:
    void BeforeStep(Rigidbody& rb, float dt);
    void AfterStep(Rigidbody& rb);
    void Sync(Collider& collider);
    void DropFixture(Collider::Body& state);
    void FindTriggerPairs();
    mutable std::vector<Collider*> _found;
    struct Box {
        glm::vec2 min, max;
        Collider* collider;
    };
    std::vector<Box> _boxes;                 // FindTriggerPairs' scratch, kept for its capacity
    std::vector<std::size_t> _carriedBoxes;  // the boxes of carried colliders
    std::vector<TriggerPairs::Pair> _pairs;  // the step's overlaps; a buffer kept between steps
};

}  // namespace driftwood::platform
