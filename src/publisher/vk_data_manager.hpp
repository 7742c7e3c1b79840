// VKDataManager: the publisher package's own saved values (the player's A/B sample, the revenues too
// small to report yet, ad counters, the debug window's unlocked flag, the chosen language), kept in
// the engine's PrefsStore under keys of their own.
#pragma once
#include <map>
#include <memory>
#include <string>

namespace driftwood::platform {
class PrefsStore;
class MemoryPrefsStore;
}  // namespace driftwood::platform

namespace driftwood::publisher {

class VKDataManager {
  public:
    static constexpr const char* PlayerSampleKey = "vk_player_sample";
    static constexpr const char* SmallRevenuesKey = "vk_small_revenues";
    static constexpr const char* InterstitialsNbKey = "vk_interstitials_nb";
    static constexpr const char* RewardedsNbKey = "vk_rewardeds_nb";
    static constexpr const char* DebugWindowOpenedKey = "vk_debug_window_opened";
    static constexpr const char* LanguageKey = "vk_language";

    // `prefs` may be null (an engine without a store): values then live for the run only.
    explicit VKDataManager(platform::PrefsStore* prefs);
    ~VKDataManager();

    bool HasPlayerSample() const;
    std::string GetPlayerSample() const;
    // Not flushed here: it becomes durable with the game's next save, like the device identifier.
    void SetPlayerSample(const std::string& sample);

    // Revenue held back per format + network + country; an unreadable text reads as none.
    std::map<std::string, double> GetSmallRevenues() const;
    // Flushed at once: held revenue must survive a run that ends without another save.
    void SetSmallRevenues(const std::map<std::string, double>& revenues);

    int GetInterstitialsNb() const;
    int GetRewardedsNb() const;
    void IncrementInterstitialsNb();
    void IncrementRewardedsNb();

    bool GetDebugWindowOpened() const;
    void SetDebugWindowOpened(bool opened);

    // "" when the player never chose one.
    std::string GetLanguage() const;
    void SetLanguage(const std::string& code);

    platform::PrefsStore& prefs() { return *_prefs; }

  private:
    std::unique_ptr<platform::MemoryPrefsStore> _memory;
    platform::PrefsStore* _prefs;
};

}  // namespace driftwood::publisher
