// Collider registration with the physics world.
#include "platform/physics/collider.hpp"

#include "platform/engine/engine.hpp"
#include "platform/physics/physics_world_impl.hpp"

namespace driftwood::platform {

namespace {
std::uint64_t NextColliderSequence() {
    static std::uint64_t next = 0;
    // Numbers start at 1 and are not reused after a collider dies.
    return ++next;
}
}  // namespace

Collider::Collider() : _sequence(NextColliderSequence()) {}

Collider::~Collider() {
    // Only a collider still registered needs the engine here.
    if (_body) engine().physics().impl().Unregister(*this);
}

void Collider::OnEnable() {
    engine().physics().impl().Register(*this);
}
void Collider::OnDisable() {
    engine().physics().impl().Unregister(*this);
}
void Collider::OnDestroy() {
    // Does nothing if OnDisable already unregistered it.
    engine().physics().impl().Unregister(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // The nearest body going up from this object wins; cached while registered.
    return engine().physics().impl().CarrierOf(*this);
}

bool Collider::WorldShape(PlaneShape& out) const {
    // On false, `out` keeps whatever the caller had in it.
    if (!_body || !_body->fixture) return false;
    out = _body->world;
    return true;
}

}  // namespace driftwood::platform
