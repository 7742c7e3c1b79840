// DeathController: turns a fighter's health reaching zero (or less) into a death notification
// carrying the fighter's object, on every such change, and lays the animator down ("dead").
//
// Contract: listens to `health` (a shared value) from Start on. Listeners that the scene wires
// (the fighter's own reactions) are kept here with Wire, so they live as long as this component;
// others connect to OnDeath and keep their own subscription.
#pragma once

#include <functional>
#include <vector>

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/signals/refs.hpp"
#include "platform/signals/signal.hpp"
#include "platform/signals/subscription.hpp"

namespace driftwood::platform {
class Animator;
class GameObject;
}  // namespace driftwood::platform

namespace driftwood::battle {

class DeathController : public platform::Component {
  public:
    platform::Ref<platform::Animator> animator;
    // The fighter's health; only listened to.
    platform::IntRef health;
    platform::Signal<platform::GameObject*> OnDeath;

    // A listener of OnDeath that lives as long as this component (scene wiring).
    void Wire(std::function<void(platform::GameObject*)> listener);
    void OnHealthChange(int healthValue);

    void Start() override;

  private:
    platform::Subscription _healthChanged;
    std::vector<platform::Subscription> _wired;
};

}  // namespace driftwood::battle
