// SimulatedAnalyticsSdk: stands in for the analytics SDK that receives events with parameters. Its
// events go to the engine's AnalyticsReporter (so to analytics.jsonl). Until collection is switched
// on (AnalyticsStarter does it once the dependency check is over) events are held, in order, and
// handed over then: nothing reported during start-up is lost.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/objects/component.hpp"

namespace driftwood::platform {
class Routine;
}  // namespace driftwood::platform

namespace driftwood::publisher {

class SimulatedAnalyticsSdk : public platform::Component {
  public:
    using Value = std::variant<std::string, double>;
    using Parameter = std::pair<std::string, Value>;

    explicit SimulatedAnalyticsSdk(double dependencyCheckSeconds = 0.2);

    void LogEvent(const std::string& name, const std::vector<Parameter>& parameters);
    // The check answers on the main loop after dependencyCheckSeconds of real time; it always
    // finds what it needs here.
    void CheckAndFixDependenciesAsync(std::function<void(bool available)> onDone);
    void SetAnalyticsCollectionEnabled(bool enabled);

  private:
    struct Held {
        std::string name;
        std::vector<Parameter> parameters;
    };
    void Send(const Held& event);
    platform::Routine CheckProgress(std::function<void(bool)> onDone);

    double _checkSeconds;
    bool _enabled = false;
    std::vector<Held> _held;
};

}  // namespace driftwood::publisher
