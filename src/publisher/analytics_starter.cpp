// Starting the analytics SDK.
#include "publisher/analytics_starter.hpp"

#include "publisher/simulated_analytics_sdk.hpp"

namespace driftwood::publisher {

// Runs one dependency check at a time: _checking turns away repeated requests until the callback
// has come and enabled collection.
AnalyticsStarter::AnalyticsStarter(SimulatedAnalyticsSdk& sdk) : _sdk(&sdk) {}

void AnalyticsStarter::Start() {
    StartAnalytics();
}

void AnalyticsStarter::StartAnalytics() {
    SimulatedAnalyticsSdk* sdk = _sdk.Get();
    if (!sdk || _checking) return;
    _checking = true;
    // The callback holds a Ref because this component may be destroyed before the check finishes.
    sdk->CheckAndFixDependenciesAsync([self = platform::Ref<AnalyticsStarter>(this)](bool) {
        if (!self) return;
        self->_checking = false;
        if (SimulatedAnalyticsSdk* s = self->_sdk.Get()) s->SetAnalyticsCollectionEnabled(true);
    });
}

}  // namespace driftwood::publisher
