// The package's saved values.
#include "publisher/vk_data_manager.hpp"

#include "platform/storage/prefs_store.hpp"

namespace driftwood::publisher {

bool VKDataManager::HasPlayerSample() const {
    if (_prefs) return _prefs->HasKey(PlayerSampleKey);
    return _memorySample.has_value();
}

std::string VKDataManager::GetPlayerSample() const {
    if (_prefs) return _prefs->GetString(PlayerSampleKey, "");
    return _memorySample.value_or("");
}

void VKDataManager::SetPlayerSample(const std::string& sample) {
    if (_prefs)
        _prefs->SetString(PlayerSampleKey, sample);
    else
        _memorySample = sample;
}

}  // namespace driftwood::publisher
