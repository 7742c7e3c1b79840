// KeepAside: copies a saved value the game cannot use to a key of its own in the same store, before
// anything replaces it, so that nothing the player had is ever overwritten unseen.
//
// The copy goes to "<key>.<label>-<UTC stamp>" ("factoryData.unreadable-20261224-153012"), with "-1",
// "-2"... added rather than replacing an earlier copy; one warning line names both keys and why. It is
// written with the next Flush, in the same transaction as whatever replaces the original.
#pragma once

#include <string>
#include <string_view>

namespace driftwood::platform {

class PrefsStore;

// Returns the key the value was copied to ("" when `key` holds nothing). With an empty `why` nothing
// is logged: the caller's own line names the copy.
std::string KeepAside(PrefsStore& prefs, std::string_view key, std::string_view label, std::string_view why);

}  // namespace driftwood::platform
