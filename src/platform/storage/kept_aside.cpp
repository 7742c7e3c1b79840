// KeepAside.
#include "platform/storage/kept_aside.hpp"

#include "platform/log/log.hpp"
#include "platform/services/wall_clock.hpp"
#include "platform/storage/prefs_store.hpp"

namespace driftwood::platform {

// Copies one stored value to a free, time-stamped key through the store's own getters and setters,
// leaving the original for the caller to replace.
std::string KeepAside(PrefsStore& prefs, std::string_view key, std::string_view label, std::string_view why) {
    const auto kind = prefs.Kind(key);
    if (!kind) return {};
    const std::string base = std::string(key) + "." + std::string(label) + "-" + WallClock::Stamp();
    std::string target = base;
    for (int n = 1; prefs.HasKey(target); ++n) target = base + "-" + std::to_string(n);
    // The kind picks the getter, since reading a number as a string would give the default and the
    // copy would lose the value.
    if (*kind == PrefKind::Int)
        prefs.SetInt(target, prefs.GetInt(key));
    else
        prefs.SetString(target, prefs.GetString(key));
    if (why.empty()) return target;
    Log::Warn("saved '{}' {}; it is kept as '{}' in the save, and the game goes on without it", key, why,
              target);
    return target;
}

}  // namespace driftwood::platform
