// SaveInfo: reading it and refusing a newer format.
#include "core/save_info.hpp"

#include <cmath>

#include "platform/storage/prefs_store.hpp"
#include "platform/storage/saved_text.hpp"

namespace driftwood::core {

// Saves and loads the store's format record, and decides from it whether this game may touch the
// store. RefusalFor goes through Read, so a store without a readable record gives no refusal.
void to_json(platform::Json& json, const SaveInfo& info) {
    json = platform::Json::object();
    json["version"] = info.version;
    json["gameSeconds"] = info.gameSeconds;
    json["savedAt"] = info.savedAt;
}

void from_json(const platform::Json& json, SaveInfo& info) {
    platform::ReadMember(json, "version", info.version);
    platform::ReadMember(json, "gameSeconds", info.gameSeconds);
    platform::ReadMember(json, "savedAt", info.savedAt);
}

std::optional<SaveInfo> SaveInfo::Read(const platform::PrefsStore& prefs) {
    if (prefs.Kind(Key) != platform::PrefKind::String) return std::nullopt;
    SaveInfo info;
    // A result that tests true counts as a failed read, and info is dropped whatever it holds by
    // then.
    if (platform::ReadSavedText(prefs.GetString(Key), info)) return std::nullopt;
    // NaN compares false with everything, so the test for below 0 would miss it; -5, NaN and
    // infinity all become 0.
    if (!std::isfinite(info.gameSeconds) || info.gameSeconds < 0) info.gameSeconds = 0;
    return info;
}

std::optional<std::string> SaveInfo::RefusalFor(const platform::PrefsStore& prefs) {
    const auto info = Read(prefs);
    // With CurrentVersion at 1, version 1 may be loaded and version 2 is refused.
    if (!info || info->version <= CurrentVersion) return std::nullopt;
    return "the save was written by a newer version of the game (save format " +
           std::to_string(info->version) + ", this game reads up to " + std::to_string(CurrentVersion) +
           "); it is left untouched: update the game, or play on another --data-dir";
}

}  // namespace driftwood::core
