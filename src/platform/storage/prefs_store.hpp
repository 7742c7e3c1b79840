// PrefsStore: the persistent key-value store the game saves into.
//
// One value per key, an int or a string; setting either kind replaces whatever the key held. Reading a
// key as the other kind (or a missing key) gives the default. Sets and deletes take effect at once for
// readers; Flush makes them durable, all together or not at all, and returns false when that failed
// (the changes then stay pending for the next Flush). A store may write in the background: Flush then
// only hands the changes over, WaitForWrites waits for them, and WriteFailure says why saves fail
// while they do.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/save_failure.hpp"

namespace driftwood::platform {

enum class PrefKind { Int = 0, String = 1 };

class PrefsStore {
  public:
    virtual ~PrefsStore() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = "") const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    virtual bool Flush() = 0;
    // Blocks until every change handed to Flush is written or has failed; true when all are written.
    virtual bool WaitForWrites() { return true; }
    // Why the last write failed, while its changes are still unwritten; nullopt while saves work.
    virtual std::optional<SaveFailure> WriteFailure() const { return std::nullopt; }

    // Every key, in byte order.
    virtual std::vector<std::string> Keys() const = 0;
    // What a key holds; nullopt when it is missing.
    virtual std::optional<PrefKind> Kind(std::string_view key) const = 0;
};

}  // namespace driftwood::platform
