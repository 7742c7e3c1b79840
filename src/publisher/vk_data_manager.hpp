// VKDataManager: the publisher package's own saved values (the player's A/B sample), kept in the
// engine's PrefsStore under keys of its own.
#pragma once
#include <optional>
#include <string>

namespace driftwood::platform {
class PrefsStore;
}

namespace driftwood::publisher {

class VKDataManager {
  public:
    static constexpr const char* PlayerSampleKey = "vk_player_sample";

    // `prefs` may be null (an engine without a store): values then live for the run only.
    explicit VKDataManager(platform::PrefsStore* prefs) : _prefs(prefs) {}

    bool HasPlayerSample() const;
    std::string GetPlayerSample() const;
    // Not flushed here: it becomes durable with the game's next save, like the device identifier.
    void SetPlayerSample(const std::string& sample);

  private:
    platform::PrefsStore* _prefs;
    std::optional<std::string> _memorySample;
};

}  // namespace driftwood::publisher
