// Component: behaviour attached to a game object. The engine calls its hooks in the
// frame order (fixed steps, Start/Update, routines, tweens, LateUpdate, destruction).
#pragma once
#include <cstdint>
#include <string>
#include <type_traits>

#include "platform/objects/object.hpp"

namespace driftwood::platform {

class GameObject;
class Transform;
class Engine;
class Collider;
class Routine;
class RoutineHandle;

// The per-frame hooks a component type overrides; the engine runs each pass over only the
// live components that have its hook.
enum ComponentHook : std::uint8_t { kHookUpdate = 1, kHookFixedUpdate = 2, kHookLateUpdate = 4 };

class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    Engine& engine() const;
    const std::string& tag() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    // Destroy() was called: the component is gone at the end of the frame and no lookup finds it.
    bool IsBeingDestroyed() const { return _destroying; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Runs the body at once up to its first suspending wait; the routine then belongs to
    // this component and ends with it (destroyed, deactivated or StopAllRoutines).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& routine);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnApplicationPause(bool) {}

  private:
    friend class GameObject;
    friend class Engine;
    friend class TypeRegistries;
    friend class ComponentTypes;
    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _destroying = false;
    bool _inHookLists = false;
    bool _startParked = false;  // waits for Start while not live, off the per-frame list
    std::uint8_t _hooks = kHookUpdate | kHookFixedUpdate | kHookLateUpdate;
    std::uint32_t _typeSlot = UINT32_MAX;  // ComponentTypes' entry for this concrete type
    std::uint64_t _seq = 0;                // creation order, from the engine
    std::size_t _updateSlot = 0;           // index in the engine's component list
};

namespace component_detail {
// A hook counts as overridden unless `&T::Hook` is plainly Component's own (an override the
// engine cannot see, such as a protected one, counts as overridden).
#define DRIFTWOOD_OVERRIDES_HOOK(Hook)                                         \
    template <class T>                                                         \
    constexpr bool Overrides##Hook() {                                         \
        if constexpr (requires { &T::Hook; })                                  \
            return !std::is_same_v<decltype(&T::Hook), void (Component::*)()>; \
        else                                                                   \
            return true;                                                       \
    }
DRIFTWOOD_OVERRIDES_HOOK(Update)
DRIFTWOOD_OVERRIDES_HOOK(FixedUpdate)
DRIFTWOOD_OVERRIDES_HOOK(LateUpdate)
#undef DRIFTWOOD_OVERRIDES_HOOK
}  // namespace component_detail

template <class T>
constexpr std::uint8_t HooksOf() {
    return (component_detail::OverridesUpdate<T>() ? kHookUpdate : 0) |
           (component_detail::OverridesFixedUpdate<T>() ? kHookFixedUpdate : 0) |
           (component_detail::OverridesLateUpdate<T>() ? kHookLateUpdate : 0);
}

}  // namespace driftwood::platform
