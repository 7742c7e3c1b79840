// Component: behaviour attached to a game object. The engine calls its hooks in the
// frame order (fixed steps, Start/Update, routines, tweens, LateUpdate, destruction).
#pragma once
#include <cstdint>
#include <string>

#include "platform/objects/object.hpp"
#include "platform/routines/routine.hpp"

namespace driftwood::platform {

class GameObject;
class Transform;
class Engine;
class Collider;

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
    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _destroying = false;
    std::size_t _updateSlot = 0;  // index in the engine's update list
};

}  // namespace driftwood::platform
