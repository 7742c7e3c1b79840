// JSON helpers for saved records, on nlohmann's ordered_json (members stay in the order written).
//
// A record writes its fields in declaration order in to_json and reads them back with ReadMember in
// from_json. Reading is forgiving, since saved text comes from outside the program: a missing member,
// or one of the wrong type, leaves the field as the constructor made it, and unknown members are never
// looked at. Nothing here throws.
#pragma once

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/storage/json_fwd.hpp"
#include "platform/storage/misfit_count.hpp"

namespace driftwood::platform {

// Compact text ("{"a":1}"); invalid UTF-8 in strings is replaced rather than thrown on.
std::string ToCompactText(const Json& json);

// Deeper than anything the game writes or ships (a save nests about eight levels): such text is
// refused before it is parsed, so no reader, printer or destructor recurses that far.
inline constexpr std::size_t MaxJsonNesting = 64;

// True when arrays and objects in `text` nest deeper than `most` (brackets inside strings do not
// count). A scan of the bytes: the text need not be JSON.
bool NestsDeeperThan(std::string_view text, std::size_t most);

// The parsed value, or nullopt when the text is not JSON (empty text included) or nests deeper
// than MaxJsonNesting.
std::optional<Json> ParseJson(std::string_view text);

namespace detail {

template <class T>
bool ReadNumber(const Json& value, T& field) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) return false;
        field = value.get<bool>();
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!value.is_number()) return false;
        field = value.get<T>();
        return true;
    } else {
        // Integers: whole numbers in range only, so 1e30 or 2.5 never become a nonsense count.
        if (value.is_number_unsigned()) {
            const auto n = value.get<std::uint64_t>();
            if (n > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return false;
            field = static_cast<T>(n);
            return true;
        }
        if (value.is_number_integer()) {
            const auto n = value.get<std::int64_t>();
            if constexpr (std::is_unsigned_v<T>) {
                if (n < 0 || static_cast<std::uint64_t>(n) > std::numeric_limits<T>::max()) return false;
            } else {
                if (n < std::numeric_limits<T>::min() || n > std::numeric_limits<T>::max()) return false;
            }
            field = static_cast<T>(n);
            return true;
        }
        if (value.is_number_float()) {
            const double d = value.get<double>();
            if (!std::isfinite(d) || d != std::trunc(d)) return false;
            if (d < static_cast<double>(std::numeric_limits<T>::min()) ||
                d > static_cast<double>(std::numeric_limits<T>::max()))
                return false;
            field = static_cast<T>(d);
            return true;
        }
        return false;
    }
}

}  // namespace detail

// Reads member `name` of `json` into `field` and returns true; leaves `field` unchanged and returns
// false when json is not an object, the member is missing, or it does not fit the field's type.
// Enumerations are read from integers. Records and lists go through their from_json, all or nothing:
// a nested record starts from the field's current value, so its own missing members keep theirs.
template <class T>
bool ReadMemberValue(const Json& value, T& field);

template <class T>
bool ReadMember(const Json& json, const char* name, T& field) {
    if (!json.is_object()) {
        detail::NoteMisfit();
        return false;
    }
    const auto it = json.find(name);
    if (it == json.end()) return false;
    if (ReadMemberValue(*it, field)) return true;
    detail::NoteMisfit();
    return false;
}

// The value of one member into its field; false (field unchanged) when it does not fit.
template <class T>
bool ReadMemberValue(const Json& value, T& field) {
    if constexpr (std::is_arithmetic_v<T>) {
        return detail::ReadNumber(value, field);
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!detail::ReadNumber(value, raw)) return false;
        field = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) return false;
        field = value.get<std::string>();
        return true;
    } else {
        try {
            T read = field;
            value.get_to(read);
            field = std::move(read);
            return true;
        } catch (const Json::exception&) {
            return false;
        }
    }
}

}  // namespace driftwood::platform
