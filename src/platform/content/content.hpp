// Content: the designer values of content/*.json, loaded once at start-up and read by file and path.
//
// Each file is a JSON object named by its stem ("economy" for content/economy.json; a file in a folder
// of the content folder by folder and stem, "lang/de" for content/lang/de.json). Files nesting deeper
// than MaxJsonNesting (platform/storage/json.hpp) are refused unparsed. Values are read
// by a dotted path into it: "factory.generateInterval", with array elements as "recipes[2].count" (or
// "recipes.2.count"). Two families of getters:
// - Require<T>(file, path): the value must be there and of type T; otherwise an error naming the file
//   and the field is recorded ("content/economy.json: factory.generateInterval: expected a number,
//   found a string") and the fallback (T{} unless given) comes back.
// - Get<T> / GetOr<T>: for values a designer may leave out. A missing one records nothing; one present
//   but of the wrong type is an error all the same.
// Every getter takes a ValueRange (content_field.hpp) beside the field: a value out of it is an error
// naming the file, the field and the range, and the fallback comes back. The app refuses to start on
// any recorded error.
// Game records come through their own from_json (see content_field.hpp for RequireField and
// OptionalField); ReadList<T> reads an array of them, one error per bad element.
//
// A file may also declare assets for the signals registry, created when the file loads so that the
// scene wiring and the components find them by name, the same object for every holder:
//   "shared": { "playerGoldAmount": { "type": "int", "initial": 0 } }
//       types int, float, bool, vector2, vector3; "initial" defaults to zero / false.
//   "lists": { "weaponGeneratorUpgradeCost": { "type": "int", "values": [100, 250], "min": 1 } }
//       types int, float, string, vector2, vector3; optional "min" and "max" bound every number.
// A name may be declared once across all files. An asset that already existed in the registry gets
// the declared initial value but keeps its current value, so loading content never resets play.
//
// Every error is kept (Errors(), each message once) and written to the log at error level when it
// is recorded, so a load reports all of them. Content never writes its files.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/content/content_field.hpp"
#include "platform/log/log.hpp"

namespace driftwood::platform {

class SignalRegistry;

class Content {
  public:
    // `signals` receives the declared shared values and lists; may be null when no file declares any.
    explicit Content(SignalRegistry* signals = nullptr);
    Content(const Content&) = delete;
    Content& operator=(const Content&) = delete;

    // The game's content folder as FindContent finds it with no override (beside the executable, or
    // under the install prefix); the first folder tried when none holds content.
    static std::filesystem::path DefaultDirectory();

    // Loads every *.json inside `directory` and the folders directly in it, in name order, then creates
    // what they declare.
    // True when nothing went wrong; a broken file is reported (with its parse position) and skipped.
    bool LoadDirectory(const std::filesystem::path& directory);
    // One file from text, shown in messages as "<directory>/<file>.json" (for tools and tests).
    bool LoadText(std::string_view file, std::string_view text);

    // The directory LoadDirectory read (empty before), for files kept in folders beneath it.
    const std::filesystem::path& Directory() const { return _directory; }

    const std::vector<std::string>& Errors() const { return _errors; }

    bool HasFile(std::string_view file) const;
    std::vector<std::string> FileNames() const;
    // "content/economy.json", as messages name the file.
    std::string DisplayName(std::string_view file) const;

    // The JSON at `path` in `file` ("" for the whole file), or null when either is missing. Valid for
    // the life of this Content. Records nothing.
    const Json* Section(std::string_view file, std::string_view path = {}) const;

    template <class T>
    std::optional<T> Get(std::string_view file, std::string_view path, const ValueRange& range = {}) const {
        const Json* value = Section(file, path);
        if (value == nullptr) return std::nullopt;
        T read{};
        std::optional<ContentProblem> problem = ReadContentValue(*value, read);
        if (!problem) problem = range.Check(read);
        if (problem) {
            Error(file, JoinContentPath(path, problem->path), problem->message);
            return std::nullopt;
        }
        return read;
    }

    template <class T>
    T GetOr(std::string_view file, std::string_view path, T fallback, const ValueRange& range = {}) const {
        auto value = Get<T>(file, path, range);
        return value ? std::move(*value) : std::move(fallback);
    }

    template <class T>
    T Require(std::string_view file, std::string_view path, T fallback = T{}, const ValueRange& range = {}) {
        const Json* value = Find(file, path);
        if (value == nullptr) return fallback;
        T read = fallback;
        std::optional<ContentProblem> problem = ReadContentValue(*value, read);
        if (!problem) problem = range.Check(read);
        if (problem) {
            Error(file, JoinContentPath(path, problem->path), problem->message);
            return fallback;
        }
        return read;
    }

    int RequireInt(std::string_view file, std::string_view path, const ValueRange& range = {}) {
        return Require<int>(file, path, 0, range);
    }
    float RequireFloat(std::string_view file, std::string_view path, const ValueRange& range = {}) {
        return Require<float>(file, path, 0.0f, range);
    }
    bool RequireBool(std::string_view file, std::string_view path) { return Require<bool>(file, path); }
    std::string RequireString(std::string_view file, std::string_view path) {
        return Require<std::string>(file, path);
    }
    int GetIntOr(std::string_view file, std::string_view path, int fallback,
                 const ValueRange& range = {}) const {
        return GetOr<int>(file, path, fallback, range);
    }
    float GetFloatOr(std::string_view file, std::string_view path, float fallback,
                     const ValueRange& range = {}) const {
        return GetOr<float>(file, path, fallback, range);
    }
    bool GetBoolOr(std::string_view file, std::string_view path, bool fallback) const {
        return GetOr<bool>(file, path, fallback);
    }
    std::string GetStringOr(std::string_view file, std::string_view path, std::string fallback) const {
        return GetOr<std::string>(file, path, std::move(fallback));
    }

    // The array at `path`, element by element: each bad element records its own error and is left out.
    template <class T>
    std::vector<T> ReadList(std::string_view file, std::string_view path) {
        std::vector<T> out;
        const Json* array = Find(file, path);
        if (array == nullptr) return out;
        if (!array->is_array()) {
            Error(file, path, detail::Expected("an array", *array).message);
            return out;
        }
        out.reserve(array->size());
        for (std::size_t i = 0; i < array->size(); ++i) {
            T element{};
            if (auto problem = ReadContentValue((*array)[i], element)) {
                const std::string at = JoinContentPath(path, "[" + std::to_string(i) + "]");
                Error(file, JoinContentPath(at, problem->path), problem->message);
                continue;
            }
            out.push_back(std::move(element));
        }
        return out;
    }

    // Records "<file display name>: <path>: <message>" (each distinct message once) and logs it.
    // For checks the game makes itself (a price table shorter than the level count...).
    void Error(std::string_view file, std::string_view path, std::string_view message) const;
    // Whether an error names this field already (or something inside it).
    bool HasErrorAt(std::string_view file, std::string_view path) const;
    // True when the file is loaded; otherwise records "<file>: file not found". For readers whose
    // values have built-in fallbacks: the fallback must never hide a missing file.
    bool RequireFile(std::string_view file) const;

    SignalRegistry* signals() const { return _signals; }

  private:
    struct File {
        std::string displayName;
        Json root;
    };

    // Like Section, but records "file not found" / "missing" for a Require.
    const Json* Find(std::string_view file, std::string_view path);
    std::string Message(std::string_view file, std::string_view path, std::string_view message) const;
    // Const: a read through a const Content may still find an error worth recording.
    void Record(std::string message) const;

    bool ParseFile(std::string_view file, std::string_view text, std::string displayName);
    void CreateDeclared(std::string_view file);
    void CreateSharedValue(std::string_view file, const std::string& name, const Json& declaration);
    void CreateList(std::string_view file, const std::string& name, const Json& declaration);

    SignalRegistry* _signals;
    std::string _directoryName = "content";
    std::filesystem::path _directory;
    std::map<std::string, File, std::less<>> _files;
    // Which file declared each shared value and each list: a name may be declared once.
    std::map<std::string, std::string, std::less<>> _sharedDeclaredIn;
    std::map<std::string, std::string, std::less<>> _listDeclaredIn;
    // Files that were there but could not be parsed.
    std::set<std::string, std::less<>> _unreadable;
    mutable std::vector<std::string> _errors;
    mutable std::set<std::string, std::less<>> _errorSet;
};

}  // namespace driftwood::platform
