// A/B sample draw and answers.
#include "publisher/ab_testing_manager.hpp"

#include <cctype>

#include "platform/engine/engine.hpp"
#include "platform/services/random.hpp"
#include "publisher/vk_manager.hpp"

namespace driftwood::publisher {

// Settles the player's A/B sample and answers questions about it by name. GetPlayerSample draws
// through Candidates and Pick when the data manager holds no sample, then lets the config override
// the result for this run without storing the override. The outcome stays in memory, so later
// changes to the override settings have no effect.
ABTestingManager::ABTestingManager(VKManager& facade) : _facade(&facade) {}

std::string ABTestingManager::ConvertSample(std::string_view name, int version) {
    std::string out = std::to_string(version) + "-";
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which a
    // plain char may hold.
    for (char c : name) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::vector<std::string> ABTestingManager::Candidates(const std::vector<std::string>& samples, int version) {
    std::vector<std::string> out;
    if (samples.empty()) return out;
    out.push_back("control");
    for (const auto& s : samples) out.push_back(ConvertSample(s, version));
    return out;
}

std::string ABTestingManager::Pick(const std::vector<std::string>& candidates, double r) {
    const double count = static_cast<double>(candidates.size());
    for (std::size_t i = 0; i < candidates.size(); ++i)
        if (r < static_cast<double>(i + 1) / count) return candidates[i];
    // r is below 1, so only rounding could land here: the last candidate.
    return candidates.empty() ? std::string() : candidates.back();
}

const std::string& ABTestingManager::GetPlayerSample() {
    if (_playerSample) return *_playerSample;
    VKManager& facade = *_facade;
    const VKConfig& config = facade.vkConfig;
    VKDataManager& data = facade.dataManager();
    if (!data.HasPlayerSample()) {
        // 53 random bits: a uniform value in [0, 1), the upper end excluded.
        const double r = static_cast<double>(engine().random().Next() >> 11) / 9007199254740992.0;
        // With two samples there are three candidates: r = 0.5 fails 0.5 < 1/3 but passes 0.5 <
        // 2/3, so the first sample is stored.
        data.SetPlayerSample(Pick(Candidates(config.ABSamples, config.ABVersion), r));
    }
    std::string sample = data.GetPlayerSample();
    // playedSample wins over ABForcedSample, which counts in development builds alone. "control"
    // is taken as it is because Candidates lists it without a version prefix.
    if (!config.playedSample.empty())
        sample = config.playedSample == "control" ? config.playedSample
                                                  : ConvertSample(config.playedSample, config.ABVersion);
    else if (config.developmentBuild && !config.ABForcedSample.empty())
        sample = ConvertSample(config.ABForcedSample, config.ABVersion);
    _playerSample = std::move(sample);
    return *_playerSample;
}

bool ABTestingManager::IsPlayerSample(const std::string& name) {
    if (auto it = _answers.find(name); it != _answers.end()) return it->second;
    // The version is part of the comparison: a stored "3-battle" no longer answers to "Battle"
    // once ABVersion is 4.
    const bool answer = GetPlayerSample() == ConvertSample(name, _facade->vkConfig.ABVersion);
    _answers.emplace(name, answer);
    return answer;
}

}  // namespace driftwood::publisher
