// Reading one designer value out of JSON, with a message that says what was expected and where.
//
// ReadContentValue<T> is the strict conversion every Content getter uses: numbers for numbers, whole
// numbers in range for integers, true/false for bools, [x, y] or {"x":..,"y":..} for vectors, arrays
// for std::vector, and the type's own from_json for anything else (game records).
//
// A record's from_json reads its members with RequireField / OptionalField. They throw a
// ContentFieldError naming the member; Content catches it and adds the file and the record's path, so
// a designer reads "content/economy.json: recipes[2].count: expected a number, found a string".
// These exceptions never leave Content: they are the start-up edge where exceptions are allowed.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/storage/json_fwd.hpp"

namespace driftwood::platform {

// What went wrong inside a value: `path` is relative to the value read ("" for the value itself,
// "count", "[2].name").
struct ContentProblem {
    std::string path;
    std::string message;
};

class ContentFieldError : public std::runtime_error {
  public:
    ContentFieldError(std::string path, std::string message)
        : std::runtime_error(path.empty() ? message : path + ": " + message),
          _path(std::move(path)),
          _message(std::move(message)) {}

    const std::string& path() const { return _path; }
    const std::string& message() const { return _message; }

  private:
    std::string _path;
    std::string _message;
};

// "a" + "b" -> "a.b"; "a" + "[2]" -> "a[2]"; either side empty -> the other.
std::string JoinContentPath(std::string_view base, std::string_view sub);

// "a string", "an object", "2.5"...: what a message says was found instead.
std::string DescribeJson(const Json& value);

// nlohmann's what() without its "[json.exception.type_error.302] " prefix.
std::string CleanJsonMessage(std::string_view what);

namespace detail {

template <class T>
struct IsStdVector : std::false_type {};
template <class T, class A>
struct IsStdVector<std::vector<T, A>> : std::true_type {};

ContentProblem Expected(std::string_view what, const Json& found);

template <class T>
std::optional<ContentProblem> ReadInteger(const Json& value, T& out) {
    if (!value.is_number()) return Expected("a whole number", value);
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
            return Expected("a whole number in range", value);
        out = static_cast<T>(n);
        return std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        bool fits;
        if constexpr (std::is_unsigned_v<T>)
            fits = n >= 0 && static_cast<std::uint64_t>(n) <= std::numeric_limits<T>::max();
        else
            fits = n >= std::numeric_limits<T>::min() && n <= std::numeric_limits<T>::max();
        if (!fits) return Expected("a whole number in range", value);
        out = static_cast<T>(n);
        return std::nullopt;
    }
    // 3.0 is a whole number; 2.5 is a designer typo that must not become 2 silently.
    const double d = value.get<double>();
    if (!std::isfinite(d) || d != std::trunc(d)) return Expected("a whole number", value);
    if (d < static_cast<double>(std::numeric_limits<T>::min()) ||
        d > static_cast<double>(std::numeric_limits<T>::max()))
        return Expected("a whole number in range", value);
    out = static_cast<T>(d);
    return std::nullopt;
}

template <int N>
std::optional<ContentProblem> ReadComponents(const Json& value, float (&out)[N], std::string_view shape) {
    static constexpr const char* kNames[] = {"x", "y", "z"};
    float read[N];
    for (int i = 0; i < N; ++i) {
        const Json* component = nullptr;
        if (value.is_array() && value.size() == N) {
            component = &value[static_cast<std::size_t>(i)];
        } else if (value.is_object()) {
            auto it = value.find(kNames[i]);
            if (it != value.end()) component = &*it;
        }
        if (component == nullptr) return Expected(shape, value);
        if (!component->is_number()) {
            ContentProblem problem = Expected("a number", *component);
            problem.path = value.is_array() ? "[" + std::to_string(i) + "]" : kNames[i];
            return problem;
        }
        const double d = component->get<double>();
        if (!std::isfinite(static_cast<float>(d))) {
            ContentProblem problem = Expected("a number that fits", *component);
            problem.path = value.is_array() ? "[" + std::to_string(i) + "]" : kNames[i];
            return problem;
        }
        read[i] = static_cast<float>(d);
    }
    for (int i = 0; i < N; ++i) out[i] = read[i];
    return std::nullopt;
}

}  // namespace detail

// ValueRange: what a designer value must be beyond its type, declared where the value is read, so the
// range sits beside the field it checks:
//     s.spawnInterval = content.Require<float>(kFile, "store.spawnInterval", s.spawnInterval, Above(0));
//     s.limits = content.Require<std::vector<int>>(kFile, "stackLimits", s.limits, NonEmpty(AtLeast(1)));
// Numbers are compared as they are; a list checks its length and each number in it (vectors: each
// component). An empty range checks nothing.
struct ValueRange {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    bool minExclusive = false;
    // Lists: how many entries at least.
    std::size_t minCount = 0;

    // "above 0", "from 0 to 1", "at least 1 and at most 9999".
    std::string Describe() const;
    std::optional<ContentProblem> CheckNumber(double value) const;

    template <class T>
    std::optional<ContentProblem> Check(const T& value) const;
};

constexpr ValueRange AtLeast(double min) {
    ValueRange r;
    r.min = min;
    return r;
}
constexpr ValueRange Above(double min) {
    ValueRange r;
    r.min = min;
    r.minExclusive = true;
    return r;
}
constexpr ValueRange Between(double min, double max) {
    ValueRange r;
    r.min = min;
    r.max = max;
    return r;
}
// A list of at least one entry, each in `each`.
constexpr ValueRange NonEmpty(ValueRange each = {}) {
    each.minCount = std::max<std::size_t>(each.minCount, 1);
    return each;
}

template <class T>
std::optional<ContentProblem> ValueRange::Check(const T& value) const {
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
        return CheckNumber(static_cast<double>(value));
    } else if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3>) {
        for (int i = 0; i < T::length(); ++i) {
            if (auto problem = CheckNumber(static_cast<double>(value[i]))) {
                problem->path = "[" + std::to_string(i) + "]";
                return problem;
            }
        }
        return std::nullopt;
    } else if constexpr (detail::IsStdVector<T>::value) {
        if (value.size() < minCount)
            return ContentProblem{"", "expected at least " + std::to_string(minCount) +
                                          (minCount == 1 ? " entry" : " entries") + ", found " +
                                          std::to_string(value.size())};
        ValueRange each = *this;
        each.minCount = 0;
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (auto problem = each.Check(value[i])) {
                problem->path = JoinContentPath("[" + std::to_string(i) + "]", problem->path);
                return problem;
            }
        }
        return std::nullopt;
    } else {
        return std::nullopt;
    }
}

// Converts `value` into `out`; on a problem `out` is left as it was.
template <class T>
std::optional<ContentProblem> ReadContentValue(const Json& value, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) return detail::Expected("true or false", value);
        out = value.get<bool>();
        return std::nullopt;
    } else if constexpr (std::is_integral_v<T>) {
        return detail::ReadInteger(value, out);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!value.is_number()) return detail::Expected("a number", value);
        const double read = value.get<double>();
        // 1e39 is a number, but not one a float holds.
        if (!std::isfinite(static_cast<T>(read))) return detail::Expected("a number that fits", value);
        out = static_cast<T>(read);
        return std::nullopt;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) return detail::Expected("a string", value);
        out = value.get<std::string>();
        return std::nullopt;
    } else if constexpr (std::is_same_v<T, glm::vec2>) {
        float xy[2];
        if (auto problem = detail::ReadComponents<2>(value, xy, "[x, y]")) return problem;
        out = glm::vec2(xy[0], xy[1]);
        return std::nullopt;
    } else if constexpr (std::is_same_v<T, glm::vec3>) {
        float xyz[3];
        if (auto problem = detail::ReadComponents<3>(value, xyz, "[x, y, z]")) return problem;
        out = glm::vec3(xyz[0], xyz[1], xyz[2]);
        return std::nullopt;
    } else if constexpr (detail::IsStdVector<T>::value) {
        if (!value.is_array()) return detail::Expected("an array", value);
        T read;
        read.reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            typename T::value_type element{};
            if (auto problem = ReadContentValue(value[i], element)) {
                problem->path = JoinContentPath("[" + std::to_string(i) + "]", problem->path);
                return problem;
            }
            read.push_back(std::move(element));
        }
        out = std::move(read);
        return std::nullopt;
    } else {
        // Game records: their from_json, starting from the current value so optional members keep it.
        try {
            T read = out;
            value.get_to(read);
            out = std::move(read);
            return std::nullopt;
        } catch (const ContentFieldError& e) {
            return ContentProblem{e.path(), e.message()};
        } catch (const Json::exception& e) {
            return ContentProblem{"", CleanJsonMessage(e.what())};
        }
    }
}

// For a record's from_json: the member must be there, of the field's type and in `range`.
template <class T>
void RequireField(const Json& record, std::string_view name, T& field, const ValueRange& range = {}) {
    if (!record.is_object()) throw ContentFieldError("", detail::Expected("an object", record).message);
    auto it = record.find(std::string(name));
    if (it == record.end()) throw ContentFieldError(std::string(name), "missing");
    T read = field;
    std::optional<ContentProblem> problem = ReadContentValue(*it, read);
    if (!problem) problem = range.Check(read);
    if (problem) throw ContentFieldError(JoinContentPath(name, problem->path), problem->message);
    field = std::move(read);
}

// For a record's from_json: a missing member keeps the field's value (returns false); a member of the
// wrong type or out of `range` is still an error.
template <class T>
bool OptionalField(const Json& record, std::string_view name, T& field, const ValueRange& range = {}) {
    if (!record.is_object()) throw ContentFieldError("", detail::Expected("an object", record).message);
    auto it = record.find(std::string(name));
    if (it == record.end()) return false;
    T read = field;
    std::optional<ContentProblem> problem = ReadContentValue(*it, read);
    if (!problem) problem = range.Check(read);
    if (problem) throw ContentFieldError(JoinContentPath(name, problem->path), problem->message);
    field = std::move(read);
    return true;
}

}  // namespace driftwood::platform
