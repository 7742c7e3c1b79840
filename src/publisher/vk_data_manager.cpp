// The package's saved values.
#include "publisher/vk_data_manager.hpp"

#include "platform/storage/json.hpp"
#include "platform/storage/memory_prefs_store.hpp"

namespace driftwood::publisher {

// Wraps a key-value store in typed getters and setters, with one key per saved value. Access goes
// through _prefs, which points at the caller's store or, when that is null, at an in-memory one
// owned by _memory, so the methods need no null checks. A caller's store is not owned and must
// outlive this object. Some setters flush at once, while the sample and the ad counters wait for a
// later flush.
VKDataManager::VKDataManager(platform::PrefsStore* prefs) : _prefs(prefs) {
    if (!_prefs) {
        _memory = std::make_unique<platform::MemoryPrefsStore>();
        _prefs = _memory.get();
    }
}

// Defined here because the header only forward-declares MemoryPrefsStore, and unique_ptr needs the
// complete type to delete it.
VKDataManager::~VKDataManager() = default;

bool VKDataManager::HasPlayerSample() const {
    return _prefs->HasKey(PlayerSampleKey);
}

std::string VKDataManager::GetPlayerSample() const {
    return _prefs->GetString(PlayerSampleKey, "");
}

void VKDataManager::SetPlayerSample(const std::string& sample) {
    _prefs->SetString(PlayerSampleKey, sample);
}

std::map<std::string, double> VKDataManager::GetSmallRevenues() const {
    std::map<std::string, double> out;
    const auto json = platform::ParseJson(_prefs->GetString(SmallRevenuesKey, ""));
    if (!json || !json->is_object()) return out;
    // Entries that are not numbers are dropped one by one: {"a":0.5,"b":"x"} gives only a = 0.5.
    for (const auto& [key, value] : json->items())
        if (value.is_number()) out[key] = value.get<double>();
    return out;
}

// Replaces the whole stored map, so a caller adding one amount must start from GetSmallRevenues or
// lose the other entries.
void VKDataManager::SetSmallRevenues(const std::map<std::string, double>& revenues) {
    platform::Json json = platform::Json::object();
    for (const auto& [key, value] : revenues) json[key] = value;
    _prefs->SetString(SmallRevenuesKey, platform::ToCompactText(json));
    _prefs->Flush();
}

int VKDataManager::GetInterstitialsNb() const {
    return _prefs->GetInt(InterstitialsNbKey, 0);
}

int VKDataManager::GetRewardedsNb() const {
    return _prefs->GetInt(RewardedsNbKey, 0);
}

void VKDataManager::IncrementInterstitialsNb() {
    // A missing key counts as 0, so the first call stores 1.
    _prefs->SetInt(InterstitialsNbKey, GetInterstitialsNb() + 1);
}

void VKDataManager::IncrementRewardedsNb() {
    _prefs->SetInt(RewardedsNbKey, GetRewardedsNb() + 1);
}

bool VKDataManager::GetDebugWindowOpened() const {
    return _prefs->GetInt(DebugWindowOpenedKey, 0) == 1;
}

void VKDataManager::SetDebugWindowOpened(bool opened) {
    _prefs->SetInt(DebugWindowOpenedKey, opened ? 1 : 0);
    _prefs->Flush();
}

std::string VKDataManager::GetLanguage() const {
    return _prefs->GetString(LanguageKey, "");
}

void VKDataManager::SetLanguage(const std::string& code) {
    _prefs->SetString(LanguageKey, code);
    _prefs->Flush();
}

}  // namespace driftwood::publisher
