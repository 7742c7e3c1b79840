// Content: loading the files, resolving paths, recording errors.
#include "platform/content/content.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/content/content_location.hpp"
#include "platform/storage/json.hpp"

namespace driftwood::platform {

namespace {

// Lets callers name a file as "economy" or "economy.json": both reach the same key in _files. The
// bare name ".json" is left whole, since the size test wants at least one character before the
// suffix. The result is a view into the caller's text and must not outlive it.
std::string_view Stem(std::string_view file) {
    constexpr std::string_view kSuffix = ".json";
    if (file.size() > kSuffix.size() && file.substr(file.size() - kSuffix.size()) == kSuffix)
        file.remove_suffix(kSuffix.size());
    return file;
}

// The empty check is needed because all_of is true for an empty range, which would make "a[]" look
// like an index. The cast keeps isdigit defined for bytes that are negative as a plain char.
bool IsIndex(std::string_view segment) {
    return !segment.empty() && std::all_of(segment.begin(), segment.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
    });
}

// Takes one segment of a path down the tree. The result points into the tree itself, and a null
// `at` passes straight through.
const Json* Step(const Json* at, std::string_view segment, bool bracketed) {
    if (at == nullptr) return nullptr;
    if (at->is_array()) {
        // Nine digits give at most 999999999, which fits any unsigned long, so std::stoul below
        // cannot throw out_of_range.
        if (!IsIndex(segment) || segment.size() > 9) return nullptr;
        const std::size_t index = std::stoul(std::string(segment));
        return index < at->size() ? &(*at)[index] : nullptr;
    }
    // "[2]" only indexes arrays; "a.2" may also be an object key made of digits.
    if (bracketed || !at->is_object()) return nullptr;
    auto it = at->find(std::string(segment));
    return it == at->end() ? nullptr : &*it;
}

// "a.b[2].c", "a.b.2.c". An empty path is the value itself; a malformed one finds nothing.
const Json* Resolve(const Json& root, std::string_view path) {
    // For "recipes[2].count" the loop steps by "recipes" and stops at index 7, steps by the
    // bracketed "2" and moves to 10, skips the dot, then steps by "count" to the end. A step that
    // finds nothing sets `at` to null, which ends the loop.
    const Json* at = &root;
    std::size_t i = 0;
    while (i < path.size() && at != nullptr) {
        if (path[i] == '.') {
            ++i;
            // A dot must be followed by a name, so "a.", "a..b" and "a.[2]" find nothing.
            if (i >= path.size() || path[i] == '.' || path[i] == '[') return nullptr;
        }
        if (path[i] == '[') {
            const std::size_t close = path.find(']', i);
            if (close == std::string_view::npos) return nullptr;
            // The bracket flag makes Step refuse to use this segment as an object key.
            at = Step(at, path.substr(i + 1, close - i - 1), true);
            i = close + 1;
        } else {
            const std::size_t end = path.find_first_of(".[", i);
            const std::size_t stop = end == std::string_view::npos ? path.size() : end;
            at = Step(at, path.substr(i, stop - i), false);
            i = stop;
        }
    }
    return at;
}

}  // namespace

std::string JoinContentPath(std::string_view base, std::string_view sub) {
    // With no base, a leading dot has nothing to separate and is dropped: ".x" becomes "x". The
    // size test guards sub[0] when both sides are empty.
    if (base.empty()) return std::string(sub.size() > 0 && sub[0] == '.' ? sub.substr(1) : sub);
    if (sub.empty()) return std::string(base);
    std::string joined(base);
    if (sub[0] != '[' && sub[0] != '.') joined += '.';
    joined += sub;
    return joined;
}

// Booleans and numbers are shown by value, since that is short and helps to find them; strings,
// arrays and objects are named by kind only.
std::string DescribeJson(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return value.dump();
        default:
            return "an unreadable value";
    }
}

std::string CleanJsonMessage(std::string_view what) {
    // The prefix compared is exactly 16 characters long. The cut is made after the first "] "; a
    // message without the prefix or without that mark comes back unchanged.
    if (what.substr(0, 16) == "[json.exception.") {
        const std::size_t close = what.find("] ");
        if (close != std::string_view::npos) what.remove_prefix(close + 2);
    }
    return std::string(what);
}

namespace {
// 5 rather than 5.0, 0.44 as it is.
std::string NumberText(double v) {
    // dump() writes a whole double with a trailing ".0", which the next line cuts off, so 5.0
    // reads "5".
    std::string text = Json(v).dump();
    if (text.size() > 2 && text.substr(text.size() - 2) == ".0") text.resize(text.size() - 2);
    return text;
}
}  // namespace

// An infinite bound counts as absent and is left out of the text. The "from ... to" form is kept
// for two inclusive bounds; with an exclusive minimum, 0 and 1 read "above 0 and at most 1".
std::string ValueRange::Describe() const {
    auto number = NumberText;
    const bool low = std::isfinite(min), high = std::isfinite(max);
    if (low && high && !minExclusive) return "from " + number(min) + " to " + number(max);
    std::string text;
    if (low) text = (minExclusive ? "above " : "at least ") + number(min);
    if (high) text += (low ? " and at most " : "at most ") + number(max);
    return text;
}

std::optional<ContentProblem> ValueRange::CheckNumber(double value) const {
    // The maximum is always inclusive; only the minimum can be exclusive. NaN fails every
    // comparison and so never fits, even in an unbounded range.
    const bool fits = (minExclusive ? value > min : value >= min) && value <= max;
    if (fits) return std::nullopt;
    // The path stays empty because the number does not know where it sits; ValueRange::Check adds
    // the index for vector components and list entries.
    return ContentProblem{"", "expected a value " + Describe() + ", found " + NumberText(value)};
}

namespace detail {

ContentProblem Expected(std::string_view what, const Json& found) {
    return ContentProblem{"", "expected " + std::string(what) + ", found " + DescribeJson(found)};
}

}  // namespace detail

// The registry is held by plain pointer and not owned.
Content::Content(SignalRegistry* signals) : _signals(signals) {}

std::filesystem::path Content::DefaultDirectory() {
    ContentLocation location = FindContent(std::nullopt);
    // When no content was found, the first folder tried is returned, so that a following
    // LoadDirectory has a concrete path to name in its error.
    if (location.found() || location.tried.empty()) return location.directory;
    return location.tried.front();
}

// Works in two passes: every file is parsed and stored first, then the declarations of those that
// parsed are created. Success is judged by whether _errors grew, so one bad file makes the result
// false while the others stay loaded.
bool Content::LoadDirectory(const std::filesystem::path& directory) {
    const std::size_t errorsBefore = _errors.size();
    std::error_code ec;
    if (!std::filesystem::is_directory(directory, ec)) {
        Record(directory.string() + ": content directory not found");
        return false;
    }
    _directory = directory;
    std::filesystem::path name = directory.filename();
    // A path with a trailing slash, such as "content/", has an empty filename, so the name is
    // taken from its parent path. If that is empty too, as for a root directory, the earlier name
    // stays.
    if (name.empty()) name = directory.parent_path().filename();
    if (!name.empty()) _directoryName = name.string();

    // The files of the folder and of the folders in it ("lang/de.json" loads as "lang/de").
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::directory_iterator(directory, ec)) {
        if (entry.is_regular_file(ec) && entry.path().extension() == ".json") paths.push_back(entry.path());
        if (!entry.is_directory(ec)) continue;
        std::error_code inner;
        for (const auto& sub : std::filesystem::directory_iterator(entry.path(), inner))
            if (sub.is_regular_file(inner) && sub.path().extension() == ".json") paths.push_back(sub.path());
    }
    if (ec) Record(directory.string() + ": content directory could not be listed: " + ec.message());
    // Name order, so declarations and messages come out the same on every machine.
    std::sort(paths.begin(), paths.end());

    std::vector<std::string> loaded;
    for (const auto& path : paths) {
        const std::filesystem::path relative = path.lexically_relative(directory);
        // "lang/de.json" becomes "lang/de". generic_string writes forward slashes on every
        // platform, so the keys used by callers match everywhere.
        const std::string file = (relative.parent_path() / relative.stem()).generic_string();
        const std::string displayName = _directoryName + "/" + relative.generic_string();
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // This catches a file that could not be opened. An empty file passes here and is reported
        // by ParseFile as a parse error.
        if (!in) {
            Record(displayName + ": cannot be read");
            continue;
        }
        if (ParseFile(file, text.str(), displayName)) loaded.push_back(file);
    }
    // Runs only after the whole loop, so all files that parsed are already in _files when the
    // first declaration is created.
    for (const auto& file : loaded) CreateDeclared(file);
    return _errors.size() == errorsBefore;
}

bool Content::LoadText(std::string_view file, std::string_view text) {
    const std::size_t errorsBefore = _errors.size();
    const std::string stem(Stem(file));
    if (ParseFile(stem, text, _directoryName + "/" + stem + ".json")) CreateDeclared(stem);
    return _errors.size() == errorsBefore;
}

// Stores the file only after it passes every check: new name, nesting depth, syntax, object at the
// top. All failures but the first put the name in _unreadable, which keeps RequireFile from adding
// a second message. A duplicate does not, because the copy loaded first stays in use.
bool Content::ParseFile(std::string_view file, std::string_view text, std::string displayName) {
    if (_files.find(file) != _files.end()) {
        Record(displayName + ": loaded twice (a file of that name is already loaded)");
        return false;
    }
    // Done on the raw text, before the parser builds anything from it.
    if (NestsDeeperThan(text, MaxJsonNesting)) {
        Record(displayName + ": nests arrays and objects deeper than " + std::to_string(MaxJsonNesting) +
               " levels");
        _unreadable.emplace(file);
        return false;
    }
    Json root;
    // Where the parser is, so that an error names the field as well as the file.
    struct Level {
        bool array;
        // Keeps the last key read until the next one comes, so a missing comma after the value of
        // "a" is reported at "a".
        std::string key;
        // -1 means no element has begun; the first one brings it to 0.
        long index = -1;
    };
    // The containers open at this moment, outermost first.
    std::vector<Level> at;
    // After a parse error the innermost array is at the element it could not read: the one after
    // the last it finished (no event comes for a number that does not fit).
    auto path = [&at] {
        std::string joined;
        for (std::size_t l = 0; l < at.size(); ++l) {
            const Level& level = at[l];
            // In {"a":[1,1e400]} the array is innermost and has finished element 0, so the error
            // is placed at "a[1]". In {"recipes":[{"count":1e400}]} the array is an outer level
            // whose element 0 has already been counted at its start, so its index is used as it
            // is: "recipes[0].count".
            const long index = l + 1 == at.size() ? level.index + 1 : level.index;
            if (level.array)
                joined = JoinContentPath(joined, "[" + std::to_string(std::max(index, 0L)) + "]");
            else if (!level.key.empty())
                joined = JoinContentPath(joined, level.key);
        }
        return joined;
    };
    const Json::parser_callback_t track = [&at](int, Json::parse_event_t event, Json& parsed) {
        auto nextValue = [&at] {
            if (!at.empty() && at.back().array) ++at.back().index;
        };
        switch (event) {
            case Json::parse_event_t::object_start:
            case Json::parse_event_t::array_start:
                // Must come before the push: the new container is an element of its parent, so the
                // parent's index has to advance, not that of the new level.
                nextValue();
                at.push_back({event == Json::parse_event_t::array_start, {}});
                break;
            case Json::parse_event_t::object_end:
            case Json::parse_event_t::array_end:
                if (!at.empty()) at.pop_back();
                break;
            case Json::parse_event_t::key:
                if (!at.empty())
                    at.back().key = parsed.is_string() ? parsed.get<std::string>() : std::string();
                break;
            case Json::parse_event_t::value:
                nextValue();
                break;
        }
        // Returning false would make the parser discard the value.
        return true;
    };
    try {
        // Designers annotate their tables; comments are allowed.
        root = Json::parse(text, track, true, true);
    } catch (const Json::exception& e) {
        // Parse errors, and numbers that do not fit (1e400) alike.
        const std::string where = path();
        Record(displayName + ": " + (where.empty() ? "" : where + ": ") + CleanJsonMessage(e.what()));
        _unreadable.emplace(file);
        return false;
    }
    if (!root.is_object()) {
        Record(displayName + ": expected a JSON object at the top, found " + DescribeJson(root));
        _unreadable.emplace(file);
        return false;
    }
    // Map nodes do not move when others are added, so pointers handed out by Section survive later
    // loads.
    _files.emplace(std::string(file), File{std::move(displayName), std::move(root)});
    return true;
}

// False also for a file that exists but failed to parse.
bool Content::HasFile(std::string_view file) const {
    return _files.find(Stem(file)) != _files.end();
}

std::vector<std::string> Content::FileNames() const {
    std::vector<std::string> names;
    for (const auto& [name, file] : _files) names.push_back(name);
    return names;
}

// Also builds a name for a file that was never loaded, which the "file not found" messages need.
std::string Content::DisplayName(std::string_view file) const {
    const std::string_view stem = Stem(file);
    auto it = _files.find(stem);
    if (it != _files.end()) return it->second.displayName;
    return _directoryName + "/" + std::string(stem) + ".json";
}

const Json* Content::Section(std::string_view file, std::string_view path) const {
    auto it = _files.find(Stem(file));
    if (it == _files.end()) return nullptr;
    return Resolve(it->second.root, path);
}

const Json* Content::Find(std::string_view file, std::string_view path) {
    auto it = _files.find(Stem(file));
    if (it == _files.end()) {
        Error(file, path, "file not found");
        return nullptr;
    }
    const Json* value = Resolve(it->second.root, path);
    // A JSON null at the path counts as present; it is left to the type check to refuse it.
    if (value == nullptr) Error(file, path, "missing");
    return value;
}

// HasErrorAt compares against the start of this text, so the layout of the two must change
// together.
std::string Content::Message(std::string_view file, std::string_view path, std::string_view message) const {
    std::string text = DisplayName(file);
    if (!path.empty()) {
        text += ": ";
        text += path;
    }
    text += ": ";
    text += message;
    return text;
}

void Content::Error(std::string_view file, std::string_view path, std::string_view message) const {
    Record(Message(file, path, message));
}

bool Content::HasErrorAt(std::string_view file, std::string_view path) const {
    const std::string prefix = DisplayName(file) + ": " + std::string(path);
    // The character after the prefix must end the name or lead inside it. Asked for "recipes", an
    // error at "recipes[2].count" matches, while one at "recipesOld" does not.
    for (const std::string& error : _errors)
        if (error.rfind(prefix, 0) == 0 && error.size() > prefix.size() &&
            (error[prefix.size()] == ':' || error[prefix.size()] == '.' || error[prefix.size()] == '['))
            return true;
    return false;
}

bool Content::RequireFile(std::string_view file) const {
    if (HasFile(file)) return true;
    // A file that failed to parse has said so already.
    if (_unreadable.find(Stem(file)) == _unreadable.end()) Error(file, "", "file not found");
    return false;
}

void Content::Record(std::string message) const {
    // Ten factories reading the same missing field make one message, not ten.
    if (!_errorSet.insert(message).second) return;
    Log::Error(message);
    _errors.push_back(std::move(message));
}

}  // namespace driftwood::platform
