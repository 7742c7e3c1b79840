// The simulated analytics SDK.
#include "publisher/simulated_analytics_sdk.hpp"

#include "platform/engine/engine.hpp"
#include "platform/routines/routine.hpp"
#include "platform/services/analytics_reporter.hpp"

namespace driftwood::publisher {

using namespace platform;

// Routes each logged event to the engine's analytics reporter through Send, or into a queue while
// collection is off. Switching collection on drains that queue through the same Send. The
// dependency check only waits and answers; it does not touch the collection flag, so its caller
// has to switch collection on.
SimulatedAnalyticsSdk::SimulatedAnalyticsSdk(double dependencyCheckSeconds)
    : _checkSeconds(dependencyCheckSeconds) {}

void SimulatedAnalyticsSdk::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    Held event{name, parameters};
    if (!_enabled) {
        _held.push_back(std::move(event));
        return;
    }
    Send(event);
}

void SimulatedAnalyticsSdk::Send(const Held& event) {
    AnalyticsReporter* reporter = engine().services().analytics;
    // Without a reporter the event is dropped, even one that was held.
    if (!reporter) return;
    Json params = Json::object();
    for (const auto& [key, value] : event.parameters) {
        if (const auto* text = std::get_if<std::string>(&value))
            params[key] = *text;
        else
            params[key] = std::get<double>(value);
    }
    reporter->Report(event.name, params);
}

void SimulatedAnalyticsSdk::CheckAndFixDependenciesAsync(std::function<void(bool)> onDone) {
    StartRoutine(CheckProgress(std::move(onDone)));
}

Routine SimulatedAnalyticsSdk::CheckProgress(std::function<void(bool)> onDone) {
    co_await WaitRealtime(_checkSeconds);
    if (onDone) onDone(true);
}

void SimulatedAnalyticsSdk::SetAnalyticsCollectionEnabled(bool enabled) {
    _enabled = enabled;
    if (!_enabled) return;
    // The queue moves to a local first, so nothing Send sets off can change the vector being
    // walked.
    std::vector<Held> held = std::move(_held);
    _held.clear();
    for (const Held& event : held) Send(event);
}

}  // namespace driftwood::publisher
