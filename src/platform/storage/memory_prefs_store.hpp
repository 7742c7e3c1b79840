// MemoryPrefsStore: a PrefsStore that lives in memory only (tests, and the values behind the SQLite store).
//
// Flush does nothing and succeeds, unless a test asks it to fail; FlushCount tells how often it was asked.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <variant>

#include "platform/storage/prefs_store.hpp"

namespace driftwood::platform {

class MemoryPrefsStore final : public PrefsStore {
  public:
    using Value = std::variant<int, std::string>;

    bool HasKey(std::string_view key) const override;
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    void SetInt(std::string_view key, int value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    bool Flush() override;
    std::optional<SaveFailure> WriteFailure() const override;
    std::vector<std::string> Keys() const override;
    std::optional<PrefKind> Kind(std::string_view key) const override;

    // The value of a key, or nullptr when it is missing. Valid until the key is next changed.
    const Value* Find(std::string_view key) const;
    const std::map<std::string, Value, std::less<>>& Values() const { return _values; }

    // Test hooks: make Flush fail (returning false, with `why` as the failure) until cleared, and count
    // the calls.
    void SetFlushFails(bool fails, SaveFailure why = {SaveFailure::Cause::Other, "test", "memory"}) {
        _flushFails = fails;
        _failure = std::move(why);
    }
    std::size_t FlushCount() const { return _flushCount; }

  private:
    std::map<std::string, Value, std::less<>> _values;
    bool _flushFails = false;
    SaveFailure _failure;
    std::size_t _flushCount = 0;
};

}  // namespace driftwood::platform
