// Rigidbody: velocity and forces go straight to the Box2D body while registered, and wait
// for it otherwise.
#include "platform/physics/rigidbody.hpp"

#include <algorithm>

#include "platform/engine/engine.hpp"
#include "platform/physics/physics_world_impl.hpp"

namespace driftwood::platform {

namespace {
// Passes velocity and force requests to the Box2D body while one exists, and otherwise keeps them
// in pending fields. Enabling registers with the physics world; disabling, destroying and the
// destructor unregister. World z becomes Box2D y, and height is dropped from velocities and
// forces. Sequence numbers start at 1 and rise with each construction, giving creation order.
std::uint64_t NextBodySequence() {
    static std::uint64_t next = 0;
    return ++next;
}
}  // namespace

Rigidbody::Rigidbody() : _sequence(NextBodySequence()) {}

Rigidbody::~Rigidbody() {
    // The engine is reached only while physics state is still held.
    if (_body) engine().physics().impl().Unregister(*this);
}

void Rigidbody::OnEnable() {
    engine().physics().impl().Register(*this);
}
void Rigidbody::OnDisable() {
    engine().physics().impl().Unregister(*this);
}
void Rigidbody::OnDestroy() {
    engine().physics().impl().Unregister(*this);
}

glm::vec3 Rigidbody::velocity() const {
    if (_body) {
        const b2Vec2 v = _body->body->GetLinearVelocity();
        return {v.x, 0.0f, v.y};
    }
    return {_pendingVelocity.x, 0.0f, _pendingVelocity.y};
}

void Rigidbody::SetVelocity(glm::vec3 v) {
    if (_body)
        _body->body->SetLinearVelocity(b2Vec2(v.x, v.z));
    else
        _pendingVelocity = {v.x, v.z};
}

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
    if (isKinematic) return;
    const glm::vec2 f(force.x, force.z);
    // The floor keeps the impulse division finite when mass is zero.
    const float m = std::max(mass, 1e-4f);
    glm::vec2 push(0.0f);  // spread over the next step
    glm::vec2 kick(0.0f);  // velocity change now
    switch (mode) {
        case ForceMode::Force:
            push = f;
            break;
        case ForceMode::Acceleration:
            // With mass 2, an acceleration of 3 becomes a force of 6, while an impulse of 6
            // becomes a velocity change of 3.
            push = f * m;
            break;
        case ForceMode::Impulse:
            kick = f / m;
            break;
        case ForceMode::VelocityChange:
            kick = f;
            break;
    }
    if (_body) {
        b2Body* b = _body->body;
        // Zero pushes are skipped because the call would wake a sleeping body.
        if (push != glm::vec2(0.0f)) b->ApplyForceToCenter(b2Vec2(push.x, push.y), true);
        if (kick != glm::vec2(0.0f)) b->SetLinearVelocity(b->GetLinearVelocity() + b2Vec2(kick.x, kick.y));
    } else {
        // Pending forces and kicks add up, but a later SetVelocity replaces the pending velocity.
        _pendingForce += push;
        _pendingVelocity += kick;
    }
}

void Rigidbody::MovePosition(glm::vec3 position) {
    if (!_body) {
        transform().SetPosition(position);
        return;
    }
    // Only the latest target is kept until it is used.
    _body->moveQueued = true;
    _body->moveTarget = position;
}

}  // namespace driftwood::platform
