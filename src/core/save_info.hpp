// SaveInfo: the store's record of its own, key "saveInfo", so a reader can tell how old a save is and
// which format it is in: {"version":1,"gameSeconds":812.4,"savedAt":1766590000}.
//
// `gameSeconds` counts game time since the first run; `savedAt` is the wall clock (Unix seconds) of the
// save. A store whose version is not a whole number from 1 to CurrentVersion was written by a newer
// game, or by none: it is never loaded into this one nor saved over.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/storage/json_fwd.hpp"

namespace driftwood::platform {
class PrefsStore;
}

namespace driftwood::core {

struct SaveInfo {
    static constexpr const char* Key = "saveInfo";
    static constexpr int CurrentVersion = 1;

    int version = CurrentVersion;
    double gameSeconds = 0.0;
    std::int64_t savedAt = 0;

    // The store's record; nullopt when it has none or it cannot be read (a save from before it existed
    // reads as the current version).
    static std::optional<SaveInfo> Read(const platform::PrefsStore& prefs);
    // A line saying why this game must not touch the store, or nullopt when it may (no "saveInfo", or
    // one whose version this game knows).
    static std::optional<std::string> RefusalFor(const platform::PrefsStore& prefs);
};

void to_json(platform::Json& json, const SaveInfo& info);
void from_json(const platform::Json& json, SaveInfo& info);

}  // namespace driftwood::core
