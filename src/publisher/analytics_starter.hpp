// AnalyticsStarter: on its first frame asks the analytics SDK to check and fix its dependencies in
// the background, and switches analytics collection on when that finishes, whatever the outcome.
#pragma once
#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"

namespace driftwood::publisher {

class SimulatedAnalyticsSdk;

class AnalyticsStarter : public platform::Component {
  public:
    explicit AnalyticsStarter(SimulatedAnalyticsSdk& sdk);
    void Start() override;
    // Start's work, again on demand (the debug window); collection stays on once on.
    void StartAnalytics();
    bool checking() const { return _checking; }

  private:
    platform::Ref<SimulatedAnalyticsSdk> _sdk;
    bool _checking = false;
};

}  // namespace driftwood::publisher
