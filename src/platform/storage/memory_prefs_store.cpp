// MemoryPrefsStore.
#include "platform/storage/memory_prefs_store.hpp"

namespace driftwood::platform {

// Keeps ints and strings together in one ordered map, where a change is visible to the next read.
// Typed reads go through Find, which points into the map instead of copying, and fall back to the
// default on a missing key or the other kind.
const MemoryPrefsStore::Value* MemoryPrefsStore::Find(std::string_view key) const {
    const auto it = _values.find(key);
    return it == _values.end() ? nullptr : &it->second;
}

bool MemoryPrefsStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

int MemoryPrefsStore::GetInt(std::string_view key, int defaultValue) const {
    const Value* value = Find(key);
    // get_if gives null for the other kind, so a key holding the string "5" reads as the default
    // and is not converted.
    const int* number = value ? std::get_if<int>(value) : nullptr;
    return number ? *number : defaultValue;
}

void MemoryPrefsStore::SetInt(std::string_view key, int value) {
    // Replaces the whole variant, so a key that held a string becomes an int key.
    _values.insert_or_assign(std::string(key), Value{value});
}

std::string MemoryPrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* value = Find(key);
    const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : std::string(defaultValue);
}

void MemoryPrefsStore::SetString(std::string_view key, std::string_view value) {
    _values.insert_or_assign(std::string(key), Value{std::string(value)});
}

void MemoryPrefsStore::DeleteKey(std::string_view key) {
    const auto it = _values.find(key);
    if (it != _values.end()) _values.erase(it);
}

void MemoryPrefsStore::DeleteAll() {
    _values.clear();
}

bool MemoryPrefsStore::Flush() {
    // Counted before the result is decided, so failed flushes count too.
    ++_flushCount;
    return !_flushFails;
}

std::optional<SaveFailure> MemoryPrefsStore::WriteFailure() const {
    if (!_flushFails) return std::nullopt;
    return _failure;
}

std::vector<std::string> MemoryPrefsStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_values.size());
    // The map's order is already the byte order that Keys promises, so no sort is needed.
    for (const auto& entry : _values) keys.push_back(entry.first);
    return keys;
}

std::optional<PrefKind> MemoryPrefsStore::Kind(std::string_view key) const {
    const Value* value = Find(key);
    if (!value) return std::nullopt;
    return std::holds_alternative<int>(*value) ? PrefKind::Int : PrefKind::String;
}

}  // namespace driftwood::platform
