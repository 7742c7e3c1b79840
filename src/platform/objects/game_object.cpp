// GameObject activation and component attachment.
#include "platform/objects/game_object.hpp"

#include "platform/engine/engine.hpp"

namespace driftwood::platform {

// Activation works in two passes over the subtree: RefreshActiveInHierarchy settles the kept
// states, then PropagateActive runs the hooks where _wasActiveInHierarchy differs. SetActive calls
// them in that order. Attach hands a new component to the object and the engine, then awakens it
// at once or queues it while the engine is building.
GameObject::GameObject(Engine& engine, std::string objectName)
    : name(std::move(objectName)), _engine(engine), _transform(*this) {}

GameObject::~GameObject() = default;

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = _transform.Parent();
    const bool now = _activeSelf && (!parent || parent->gameObject()._activeInHierarchy);
    // Children depend on this object only through this value, so an unchanged result ends the
    // walk.
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    for (auto& c : _components) _engine.RefreshHooks(*c);
    for (Transform* child : _transform.Children()) child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::Attach(std::unique_ptr<Component> owned, std::uint8_t hooks) {
    Component& c = *owned;
    // Set before any hook runs, because GetComponent called inside Awake goes through this
    // pointer.
    c._gameObject = this;
    c._hooks = hooks;
    _components.push_back(std::move(owned));
    _engine.RegisterComponent(c);
    if (_engine.IsBuilding()) {
        _engine.QueueAwake(c);
    } else if (activeInHierarchy()) {
        c._awoken = true;
        c.Awake();
        // Tested after Awake, which may itself have changed either flag.
        if (c._enabled && !c._destroying) c.OnEnable();
    }
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshActiveInHierarchy();
    OnParentChanged();
}

void GameObject::OnParentChanged() {
    bool now = activeInHierarchy();
    // Under an inactive parent both values stay false, so SetActive(true) there runs no hook.
    if (now != _wasActiveInHierarchy) PropagateActive(now);
}

void GameObject::PropagateActive(bool nowActive) {
    if (_wasActiveInHierarchy == nowActive) return;
    // Stored before the hooks, so a nested call with the same state returns at once.
    _wasActiveInHierarchy = nowActive;
    // Index loop: a hook may add components to this object.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component& c = *_components[i];
        if (c._destroying) continue;
        if (nowActive) {
            if (_engine.IsBuilding() && !c._awoken) continue;  // awakened when the build ends
            if (!c._awoken) {
                c._awoken = true;
                c.Awake();
            }
            if (c._enabled) c.OnEnable();
        } else if (c._awoken) {
            if (c._enabled) c.OnDisable();
            _engine.OnComponentDeactivated(c);
        }
    }
    for (std::size_t i = 0; i < _transform.ChildCount(); ++i) {
        GameObject& child = _transform.GetChild(i)->gameObject();
        // A child switched off itself stays inactive whatever its parent does.
        if (child._activeSelf) child.PropagateActive(nowActive);
    }
}

}  // namespace driftwood::platform
