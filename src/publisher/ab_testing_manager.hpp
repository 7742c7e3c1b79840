// ABTestingManager: which A/B sample the player belongs to. The sample is drawn once per device
// (every candidate, the control group included, equally likely) and kept in the package's store.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"

namespace driftwood::publisher {

class VKManager;

class ABTestingManager : public platform::Component {
  public:
    explicit ABTestingManager(VKManager& facade);

    // True when the player's sample is `name` of the current test ("battle" and "Battle" alike).
    // The answer does not change during a run.
    bool IsPlayerSample(const std::string& name);
    // The stored sample ("3-battle", "control", or "" when the test has no samples), drawn on first
    // use on this device; worked out once per run.
    const std::string& GetPlayerSample();

    // "<version>-<name in lower case>"; "3-battle" for version 3 and "Battle".
    static std::string ConvertSample(std::string_view name, int version);
    // "control" then every sample converted; empty when there are no samples.
    static std::vector<std::string> Candidates(const std::vector<std::string>& samples, int version);
    // The first candidate i with r < (i + 1) / count, for r in [0, 1); "" without candidates.
    static std::string Pick(const std::vector<std::string>& candidates, double r);

  private:
    platform::Ref<VKManager> _facade;
    std::optional<std::string> _playerSample;
    std::map<std::string, bool, std::less<>> _answers;
};

}  // namespace driftwood::publisher
