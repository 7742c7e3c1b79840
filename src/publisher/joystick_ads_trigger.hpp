// JoystickAdsTrigger: follows whether a battle runs; lifting the finger does nothing else.
#pragma once
#include "platform/objects/component.hpp"
#include "platform/signals/channel.hpp"
#include "platform/signals/subscription.hpp"

namespace driftwood::publisher {

class JoystickAdsTrigger : public platform::Component {
  public:
    platform::SignalChannel* battleStartEvent = nullptr;
    platform::SignalChannel* battleEndEvent = nullptr;

    void Start() override;

  private:
    bool _onBattle = false;
    platform::SubscriptionBag _subscriptions;
};

}  // namespace driftwood::publisher
