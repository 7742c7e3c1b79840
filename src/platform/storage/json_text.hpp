// ReadJsonText: a saved text read into a record, with a warning when it is not one. Apart from
// json.hpp so that the JSON helpers do not bring the log to every file that names a record.
#pragma once
#include <string_view>
#include <utility>

#include "platform/log/log.hpp"
#include "platform/storage/json.hpp"

namespace driftwood::platform {

// Reads a saved text into a record through its from_json. A text that does not parse, or that is not
// a JSON object, leaves the record unchanged, logs a warning naming `what`, and returns false.
template <class T>
bool ReadJsonText(std::string_view text, T& record, std::string_view what) {
    auto json = ParseJson(text);
    if (!json || !json->is_object()) {
        Log::Warn("saved {} is not readable JSON; using defaults", what);
        return false;
    }
    try {
        T read = record;
        json->get_to(read);
        record = std::move(read);
        return true;
    } catch (const Json::exception& e) {
        Log::Warn("saved {} could not be read ({}); using defaults", what, e.what());
        return false;
    }
}

}  // namespace driftwood::platform
