// Component plumbing: routines and enabling go through the engine.
#include "platform/objects/component.hpp"

#include "platform/engine/engine.hpp"
#include "platform/routines/routine.hpp"

namespace driftwood::platform {

// Passes a component's requests on to its game object and the engine. _gameObject is null until
// GameObject::Attach sets it, so these calls need an attached component; the destructor tests for
// null because a component can die unattached. Routines are registered under the component's
// address, so they are stopped before that address goes away.
Component::~Component() {
    if (_gameObject) _gameObject->engine().routines().StopAllOwnedBy(this);
}

Transform& Component::transform() const {
    return _gameObject->transform();
}
Engine& Component::engine() const {
    return _gameObject->engine();
}
const std::string& Component::tag() const {
    return _gameObject->tag;
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && !_destroying && _gameObject->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    // Read before the flag flips, since IsActiveAndEnabled depends on it.
    bool wasLive = IsActiveAndEnabled() && _awoken;
    _enabled = enabled;
    engine().RefreshHooks(*this);
    // No hook is due yet: when the object later becomes active, PropagateActive reads the new flag
    // and decides on OnEnable then.
    if (!_gameObject->activeInHierarchy() || !_awoken) return;
    if (enabled && !wasLive) OnEnable();
    if (!enabled && wasLive) OnDisable();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // As in common engines, an inactive object cannot start routines.
    if (!_gameObject->activeInHierarchy() || _destroying) return {};
    return engine().routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle& routine) {
    engine().routines().Stop(routine);
    routine.Reset();
}

void Component::StopAllRoutines() {
    engine().routines().StopAllOwnedBy(this);
}

}  // namespace driftwood::platform
