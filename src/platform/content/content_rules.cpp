// Content rules: walking a path with wildcards through a file and checking what it finds.
#include "platform/content/content_rules.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "platform/content/content.hpp"

namespace driftwood::platform {

namespace {

// Checks loaded content files against a table of rules, and can also check every number in them
// against one range. For each rule, the dotted path is split once into segments, then a recursive
// walk follows them through the JSON, branching at wildcards and building the concrete path used
// in error messages. Where the segments run out, the value found there is tested for type,
// emptiness and range. Problems are recorded in Content, at most one per file and path, and a
// failure never stops the remaining rules from running.
struct RulePathSegment {
    std::string name;      // member name, or "*"
    bool element = false;  // "[*]" or "[n]"
    long index = -1;       // -1 with element: every element
};

// Turns "chapters.*[*].rafts[2]" into five segments: chapters, *, any element, rafts, element 2.
// Dots only separate and brackets make a segment of their own, so "a[0]" and "a.[0]" split alike.
// An empty path gives no segments, which makes the walk test the file's root value itself.
std::vector<RulePathSegment> SplitRulePath(std::string_view path) {
    std::vector<RulePathSegment> segments;
    std::size_t i = 0;
    while (i < path.size()) {
        if (path[i] == '.') {
            ++i;
            continue;
        }
        if (path[i] == '[') {
            const std::size_t close = path.find(']', i);
            const std::string_view inside = path.substr(i + 1, close - i - 1);
            RulePathSegment s;
            s.element = true;
            // With "*" the index stays -1, which the walk reads as every element. Anything else
            // has to start with a number, because std::stol throws otherwise.
            if (inside != "*") s.index = std::stol(std::string(inside));
            segments.push_back(s);
            i = close == std::string_view::npos ? path.size() : close + 1;
            continue;
        }
        const std::size_t end = path.find_first_of(".[", i);
        const std::size_t stop = end == std::string_view::npos ? path.size() : end;
        segments.push_back(RulePathSegment{std::string(path.substr(i, stop - i))});
        i = stop;
    }
    return segments;
}

const char* DescribeRuleType(ContentValueType type) {
    switch (type) {
        case ContentValueType::Number:
            return "a number";
        case ContentValueType::WholeNumber:
            return "a whole number";
        case ContentValueType::String:
            return "a string";
        case ContentValueType::Bool:
            return "true or false";
        case ContentValueType::Array:
            return "an array";
        case ContentValueType::Object:
            return "an object";
        default:
            return "a value";
    }
}

// A number written as 3.0 is stored as a float but still counts as whole, while 2.5 does not. The
// isfinite test is needed because infinity equals its own trunc and would pass.
bool IsWholeNumberJson(const Json& value) {
    if (value.is_number_integer() || value.is_number_unsigned()) return true;
    if (!value.is_number_float()) return false;
    const double d = value.get<double>();
    return std::isfinite(d) && d == std::trunc(d);
}

bool FitsRuleType(ContentValueType type, const Json& value) {
    switch (type) {
        case ContentValueType::Number:
            return value.is_number();
        case ContentValueType::WholeNumber:
            return IsWholeNumberJson(value);
        case ContentValueType::String:
            return value.is_string();
        case ContentValueType::Bool:
            return value.is_boolean();
        case ContentValueType::Array:
            return value.is_array();
        case ContentValueType::Object:
            return value.is_object();
        // Any ends up here and accepts whatever is present, null included.
        default:
            return true;
    }
}

// Carries one rule through one file. It keeps references only, so the content and the rule must
// outlive it.
class RuleWalk {
  public:
    RuleWalk(Content& content, const ContentRule& rule) : _content(content), _rule(rule) {}

    // Each call consumes one segment, and `next` is the index of the one to apply to `at`. `path`
    // is the concrete path so far, with wildcards already replaced by real keys and indexes.
    void Walk(const Json& at, const std::vector<RulePathSegment>& segments, std::size_t next,
              const std::string& path) {
        if (next == segments.size()) {
            Leaf(at, path);
            return;
        }
        const RulePathSegment& s = segments[next];
        if (s.element) {
            // A container of the wrong type is an error even for an optional rule: `required`
            // excuses only what is absent.
            if (!at.is_array()) return Fail(path, detail::Expected("an array", at).message);
            if (s.index >= 0) {
                const std::string here = path + "[" + std::to_string(s.index) + "]";
                if (static_cast<std::size_t>(s.index) < at.size())
                    Walk(at[static_cast<std::size_t>(s.index)], segments, next + 1, here);
                else if (_rule.required)
                    Fail(here, "missing");
                return;
            }
            // An empty array gives the loop nothing to visit, so a required rule behind "[*]"
            // passes on it. The "*" branch below treats an empty object the same way.
            for (std::size_t i = 0; i < at.size(); ++i)
                Walk(at[i], segments, next + 1, path + "[" + std::to_string(i) + "]");
            return;
        }
        if (!at.is_object()) return Fail(path, detail::Expected("an object", at).message);
        if (s.name == "*") {
            for (const auto& [key, value] : at.items())
                Walk(value, segments, next + 1, JoinContentPath(path, key));
            return;
        }
        const auto it = at.find(s.name);
        const std::string here = JoinContentPath(path, s.name);
        if (it == at.end()) {
            if (_rule.required) Fail(here, "missing");
            return;
        }
        Walk(*it, segments, next + 1, here);
    }

    // Starts true and is only ever lowered, so one bad branch marks the whole walk as failed.
    bool ok = true;

  private:
    void Fail(const std::string& path, const std::string& message) {
        // Lowered even when the path already has an error and no new one is recorded, so the
        // caller still learns that this rule failed.
        ok = false;
        if (!_content.HasErrorAt(_rule.file, path)) _content.Error(_rule.file, path, message);
    }

    // The type is tested first, so the later checks can rely on it and a value of the wrong type
    // gets one message rather than several.
    void Leaf(const Json& value, const std::string& path) {
        if (!FitsRuleType(_rule.type, value))
            return Fail(path, detail::Expected(DescribeRuleType(_rule.type), value).message);
        // Numbers, booleans and null have no notion of empty here, so nonEmpty does not affect
        // them.
        if (_rule.nonEmpty && ((value.is_string() && value.get_ref<const std::string&>().empty()) ||
                               ((value.is_array() || value.is_object()) && value.empty())))
            return Fail(path, "must not be empty");
        if (value.is_number()) {
            if (auto problem = _rule.range.CheckNumber(value.get<double>())) Fail(path, problem->message);
        } else if (value.is_array()) {
            // With minCount 3 and two entries this reports "expected at least 3 entries, found 2"
            // and leaves the entries themselves unchecked.
            if (value.size() < _rule.range.minCount)
                return Fail(path, "expected at least " + std::to_string(_rule.range.minCount) +
                                      " entries, found " + std::to_string(value.size()));
            // Elements that are not numbers are passed over, and the first number out of range
            // ends the check, so an array yields at most one range error per rule.
            for (std::size_t i = 0; i < value.size(); ++i) {
                if (!value[i].is_number()) continue;
                if (auto problem = _rule.range.CheckNumber(value[i].get<double>()))
                    return Fail(path + "[" + std::to_string(i) + "]", problem->message);
            }
        }
    }

    Content& _content;
    const ContentRule& _rule;
};

// Descends through arrays and objects and tests each number it meets; strings, booleans and null
// pass untouched.
bool CheckNumbersUnder(Content& content, std::string_view file, const Json& at, const std::string& path,
                       const ValueRange& range) {
    bool ok = true;
    if (at.is_number()) {
        if (auto problem = range.CheckNumber(at.get<double>())) {
            if (!content.HasErrorAt(file, path)) content.Error(file, path, problem->message);
            ok = false;
        }
    } else if (at.is_array()) {
        // The recursive call stands before `&& ok` on purpose: the other way round, the first
        // failure would short-circuit the rest and their errors would go unrecorded.
        for (std::size_t i = 0; i < at.size(); ++i)
            ok = CheckNumbersUnder(content, file, at[i], path + "[" + std::to_string(i) + "]", range) && ok;
    } else if (at.is_object()) {
        for (const auto& [key, value] : at.items())
            ok = CheckNumbersUnder(content, file, value, JoinContentPath(path, key), range) && ok;
    }
    return ok;
}

}  // namespace

bool CheckContentRules(Content& content, std::span<const ContentRule> rules) {
    bool ok = true;
    for (const ContentRule& rule : rules) {
        const Json* root = content.Section(rule.file);
        // A file that is not loaded does not count as a failure of the rule.
        if (root == nullptr) continue;
        RuleWalk walk(content, rule);
        walk.Walk(*root, SplitRulePath(rule.path), 0, "");
        // The walk has already finished here, so every rule runs whatever the earlier ones found.
        ok = walk.ok && ok;
    }
    return ok;
}

bool CheckEveryNumber(Content& content, const ValueRange& range) {
    bool ok = true;
    // (Nesting is bounded when a file loads, so this recursion is too.)
    for (const std::string& file : content.FileNames())
        if (const Json* root = content.Section(file))
            ok = CheckNumbersUnder(content, file, *root, "", range) && ok;
    return ok;
}

}  // namespace driftwood::platform
