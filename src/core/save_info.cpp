// SaveInfo: reading it and refusing a newer format.
#include "core/save_info.hpp"

#include <cmath>
#include <cstdint>

#include "platform/storage/prefs_store.hpp"
#include "platform/storage/saved_text.hpp"

namespace driftwood::core {

// Reads and writes the save's own record and decides whether a store may be used at all. The two
// jobs treat bad data differently: Read gives nullopt for a record it cannot use, while RefusalFor
// parses the raw text itself and turns an unusable version into a message. Neither changes the
// store.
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
    if (platform::ReadSavedText(prefs.GetString(Key), info)) return std::nullopt;
    // NaN compares false with 0, so the sign test alone would let it through; NaN, infinity and
    // negatives all become 0.
    if (!std::isfinite(info.gameSeconds) || info.gameSeconds < 0) info.gameSeconds = 0;
    return info;
}

std::optional<std::string> SaveInfo::RefusalFor(const platform::PrefsStore& prefs) {
    const auto kind = prefs.Kind(Key);
    if (!kind) return std::nullopt;  // a save from before the record existed
    // Only a version this game wrote may be loaded and saved over; anything else (a newer game's,
    // or one that is no version at all) leaves the store as it is.
    std::string version;
    if (*kind == platform::PrefKind::String) {
        const auto json = platform::ParseJson(prefs.GetString(Key));
        if (json && json->is_object()) {
            const auto it = json->find("version");
            if (it == json->end()) {
                version = "none";
            } else if (it->is_number_integer() || it->is_number_unsigned()) {
                // An unsigned number is compared unsigned: 18446744073709551615 read as signed
                // could turn into -1 and miss the newer-version message.
                const bool newer = it->is_number_unsigned() ? it->get<std::uint64_t>() > CurrentVersion
                                                            : it->get<std::int64_t>() > CurrentVersion;
                // Not newer means at most CurrentVersion, so the signed read fits. With
                // CurrentVersion 1 only 1 passes; 0 or -3 goes on to the general refusal.
                if (!newer && it->get<std::int64_t>() >= 1) return std::nullopt;
                if (newer)
                    return "the save was written by a newer version of the game (save format " + it->dump() +
                           ", this game reads up to " + std::to_string(CurrentVersion) +
                           "); it is left untouched: update the game, or play on another --data-dir";
                version = it->dump();
            } else {
                // Reached by a version such as 1.5 or a quoted "1"; the cut keeps a large value
                // from flooding the message.
                version = platform::ToCompactText(*it).substr(0, 40);
            }
        } else {
            version = "unreadable";
        }
    } else {
        version = "a number where a record belongs";
    }
    return "the save's format is not one this game knows (\"saveInfo\" version " + version +
           ", this game reads 1 to " + std::to_string(CurrentVersion) +
           "); it is left untouched: update the game, or play on another --data-dir";
}

}  // namespace driftwood::core
