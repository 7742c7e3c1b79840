// ReadSavedText: reading one saved JSON text into its record, saying whether it fitted.
//
// Unlike ReadJsonText it tells the caller why a text is not its record, so that the text can be kept
// aside before the next save replaces it. Reading keeps what fits: the record gets every member that
// could be read, and a problem is reported when any member was there but did not fit (a string where
// a number belongs, a list that is not a list, an entry that is not an object).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/storage/json.hpp"

namespace driftwood::platform {

// nullopt when the text is the record; otherwise what is wrong with it, in a few words.
template <class T>
std::optional<std::string> ReadSavedText(std::string_view text, T& record) {
    auto json = ParseJson(text);
    if (!json) return std::string("it is not JSON");
    if (!json->is_object()) return std::string("it is not a JSON object");
    const int before = detail::misfitMembers;
    try {
        T read = record;
        json->get_to(read);
        record = std::move(read);
    } catch (const Json::exception& e) {
        return std::string("it does not fit its record: ") + e.what();
    }
    const int misfits = detail::misfitMembers - before;
    if (misfits > 0)
        return misfits == 1 ? std::string("one member does not fit its record")
                            : std::to_string(misfits) + " members do not fit their record";
    return std::nullopt;
}

}  // namespace driftwood::platform
