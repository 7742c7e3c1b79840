// StationWiring: keeps the listeners a template wires between the parts of one station (a
// stack's landing notification to the bin's reactions), so they live exactly as long as it.
#pragma once
#include "platform/objects/component.hpp"
#include "platform/signals/subscription.hpp"

namespace driftwood::stacks {

class StationWiring : public platform::Component {
  public:
    platform::SubscriptionBag subscriptions;
};

}  // namespace driftwood::stacks
