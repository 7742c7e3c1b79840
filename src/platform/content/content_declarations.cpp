// Content: the shared values and designer lists that files declare, created in the signals registry.
#include <algorithm>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <initializer_list>

#include "platform/content/content.hpp"
#include "platform/signals/signal_registry.hpp"

namespace driftwood::platform {

namespace {

// Members a declaration may hold; anything else is most likely a typo ("intial") that would
// otherwise leave the value at zero without a word.
bool CheckMembers(Content& content, std::string_view file, const std::string& at, const Json& declaration,
                  std::initializer_list<std::string_view> allowed) {
    // The loop goes on after an unknown member, so one load names them all. The callers then give
    // up on the declaration, and nothing is created from it.
    bool ok = true;
    for (const auto& [key, value] : declaration.items()) {
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
            content.Error(file, JoinContentPath(at, key), "unknown member");
            ok = false;
        }
    }
    return ok;
}

template <class T>
void DeclareShared(Content& content, SignalRegistry& signals, std::string_view file, const std::string& at,
                   const std::string& name, const Json& declaration) {
    // Without "initial" the value-initialised T stands, giving 0 or false.
    T initial{};
    auto it = declaration.find("initial");
    if (it != declaration.end()) {
        // Read before the registry is touched, so an initial value of the wrong type leaves no
        // half-made asset behind.
        if (auto problem = ReadContentValue(*it, initial)) {
            content.Error(file, JoinContentPath(JoinContentPath(at, "initial"), problem->path),
                          problem->message);
            return;
        }
    }
    signals.DeclareSharedName(name);
    // Has to be asked before Get, which hands back a value in either case; afterwards a fresh
    // value could not be told from one already in play.
    const bool existed = signals.Find<SharedValue<T>>(name) != nullptr;
    SharedValue<T>& shared = signals.Get<SharedValue<T>>(name);
    // Set for old and new values alike. If a value stands at 70 and the file declares 0, its
    // initial value becomes 0 while the current one stays 70; a new value gets 0 for both.
    shared.SetInitialValue(initial);
    // Silent: nobody should hear the loader; and a value already in play keeps its value.
    if (!existed) shared.SetWithoutNotify(initial);
}

// A declaration's optional "min" and "max": the range every value of the list must be in.
std::optional<ValueRange> DeclaredRange(Content& content, std::string_view file, const std::string& at,
                                        const Json& declaration) {
    // A bound that is not declared keeps the default of ValueRange, so "min" may be given without
    // "max".
    ValueRange range;
    for (const char* bound : {"min", "max"}) {
        auto it = declaration.find(bound);
        if (it == declaration.end()) continue;
        double value = 0;
        if (auto problem = ReadContentValue(*it, value)) {
            content.Error(file, JoinContentPath(at, bound), problem->message);
            // No range at all differs from a range without limits: it tells DeclareList to stop,
            // as the list could not be checked as declared.
            return std::nullopt;
        }
        (std::string_view(bound) == "min" ? range.min : range.max) = value;
    }
    return range;
}

template <class T>
void DeclareList(Content& content, SignalRegistry& signals, std::string_view file, const std::string& at,
                 const std::string& name, const Json& declaration) {
    // Dereferenced without a test because CreateList has already made sure that "values" is there.
    const Json& values = *declaration.find("values");
    const auto range = DeclaredRange(content, file, at, declaration);
    if (!range) return;
    std::vector<T> read;
    // A value of the wrong type drops the whole list, unlike one out of range, which is reported
    // below and still loaded.
    if (auto problem = ReadContentValue(values, read)) {
        content.Error(file, JoinContentPath(JoinContentPath(at, "values"), problem->path), problem->message);
        return;
    }
    // Out of range is named, but the list still exists, so that checks of its length say nothing more.
    if (auto problem = range->Check(read))
        content.Error(file, JoinContentPath(JoinContentPath(at, "values"), problem->path), problem->message);
    // The move comes last, since the range check above still needs the values.
    signals.Get<DesignerList<T>>(name).Load(std::move(read));
}

}  // namespace

// `file` must be the stem of a file ParseFile has stored, as the lookup is not tested. The two
// sections are handled independently, and an error in one declaration does not stop the rest, so a
// single load reports as much as it can.
void Content::CreateDeclared(std::string_view file) {
    const Json& root = _files.find(file)->second.root;
    for (const char* kind : {"shared", "lists"}) {
        auto section = root.find(kind);
        if (section == root.end()) continue;
        if (!section->is_object()) {
            Error(file, kind, detail::Expected("an object", *section).message);
            continue;
        }
        // Tested only once a section is present, so a Content without a registry can load files
        // that declare nothing.
        if (_signals == nullptr) {
            Error(file, kind, "no signals registry to create these in");
            continue;
        }
        const bool shared = std::string_view(kind) == "shared";
        // Shared values and lists are tracked apart, so a shared value and a list may bear the
        // same name.
        auto& declaredIn = shared ? _sharedDeclaredIn : _listDeclaredIn;
        for (const auto& [name, declaration] : section->items()) {
            const std::string at = JoinContentPath(kind, name);
            // The first declaration wins, whichever file it came from. The map outlives the load,
            // so a later LoadText is checked against earlier files too.
            if (auto other = declaredIn.find(name); other != declaredIn.end()) {
                Error(file, at, "already declared in " + other->second);
                continue;
            }
            // The name is taken before the asset is made and stays taken if that fails. A second
            // declaration is then reported as a repeat rather than quietly filling in for the
            // broken one.
            declaredIn.emplace(name, DisplayName(file));
            if (shared)
                CreateSharedValue(file, name, declaration);
            else
                CreateList(file, name, declaration);
        }
    }
}

// Checks the shape of the declaration, then uses its "type" text to choose the C++ type for
// DeclareShared. Relies on CreateDeclared having ruled out a null _signals.
void Content::CreateSharedValue(std::string_view file, const std::string& name, const Json& declaration) {
    const std::string at = JoinContentPath("shared", name);
    if (!declaration.is_object()) {
        Error(file, at,
              detail::Expected("an object like {\"type\": \"int\", \"initial\": 0}", declaration).message);
        return;
    }
    if (!CheckMembers(*this, file, at, declaration, {"type", "initial"})) return;
    auto type = declaration.find("type");
    if (type == declaration.end()) {
        Error(file, JoinContentPath(at, "type"), "missing");
        return;
    }
    // A "type" that is not a string becomes empty text, matches no branch and ends in the last
    // error. With "type": 3 that message closes with "found 3".
    const std::string kind = type->is_string() ? type->get<std::string>() : std::string();
    SignalRegistry& signals = *_signals;
    if (kind == "int")
        DeclareShared<int>(*this, signals, file, at, name, declaration);
    else if (kind == "float")
        DeclareShared<float>(*this, signals, file, at, name, declaration);
    else if (kind == "bool")
        DeclareShared<bool>(*this, signals, file, at, name, declaration);
    else if (kind == "vector2")
        DeclareShared<glm::vec2>(*this, signals, file, at, name, declaration);
    else if (kind == "vector3")
        DeclareShared<glm::vec3>(*this, signals, file, at, name, declaration);
    else
        Error(file, JoinContentPath(at, "type"),
              "expected one of int, float, bool, vector2, vector3, found " + DescribeJson(*type));
}

// Follows the same steps as CreateSharedValue, except that "values" is required where "initial"
// may be left out: an empty list has to be written as [].
void Content::CreateList(std::string_view file, const std::string& name, const Json& declaration) {
    const std::string at = JoinContentPath("lists", name);
    if (!declaration.is_object()) {
        Error(file, at,
              detail::Expected("an object like {\"type\": \"int\", \"values\": []}", declaration).message);
        return;
    }
    if (!CheckMembers(*this, file, at, declaration, {"type", "values", "min", "max"})) return;
    auto type = declaration.find("type");
    auto values = declaration.find("values");
    if (type == declaration.end() || values == declaration.end()) {
        // Names one member at a time; when both are absent, "type" is the one reported.
        Error(file, JoinContentPath(at, type == declaration.end() ? "type" : "values"), "missing");
        return;
    }
    const std::string kind = type->is_string() ? type->get<std::string>() : std::string();
    SignalRegistry& signals = *_signals;
    // The accepted types differ from those of shared values: string is allowed here and bool is
    // not. A new type needs a branch here and a place in the error text at the end.
    if (kind == "int")
        DeclareList<int>(*this, signals, file, at, name, declaration);
    else if (kind == "float")
        DeclareList<float>(*this, signals, file, at, name, declaration);
    else if (kind == "string")
        DeclareList<std::string>(*this, signals, file, at, name, declaration);
    else if (kind == "vector2")
        DeclareList<glm::vec2>(*this, signals, file, at, name, declaration);
    else if (kind == "vector3")
        DeclareList<glm::vec3>(*this, signals, file, at, name, declaration);
    else
        Error(file, JoinContentPath(at, "type"),
              "expected one of int, float, string, vector2, vector3, found " + DescribeJson(*type));
}

}  // namespace driftwood::platform
