// ContentRule: what a designer value must be, written as a table row rather than as code, so that a
// new field or file is one more row: its file, where it is, its type, its range, whether it must be
// there and whether it may be empty.
//
// Paths are dotted as everywhere in Content, with two wildcards: "*" for every member of an object
// and "[*]" for every element of an array ("chapters.*[*].rafts[*].gold"). A value a rule finds wrong
// is recorded as a content error naming the file and the very element ("stackLimits[2]"). Files
// that are not loaded are left to the reader that requires them.
#pragma once

#include <span>
#include <string_view>

#include "platform/content/content_field.hpp"

namespace driftwood::platform {

class Content;

enum class ContentValueType { Any, Number, WholeNumber, String, Bool, Array, Object };

struct ContentRule {
    std::string_view file;
    std::string_view path;
    ContentValueType type = ContentValueType::Any;
    // Numbers: the value (each number of an array of numbers too). Arrays: minCount.
    ValueRange range{};
    // A path that finds nothing is an error ("missing"); optional rows check only what is there.
    bool required = true;
    // Strings, arrays and objects: at least one character, entry or member.
    bool nonEmpty = false;
};

// Checks every rule against the loaded files; true when nothing was wrong. A field that an error
// names already is not named again.
bool CheckContentRules(Content& content, std::span<const ContentRule> rules);

// Every number in every loaded file, at any depth, must lie in `range` (a 1e308 nobody meant).
bool CheckEveryNumber(Content& content, const ValueRange& range);

}  // namespace driftwood::platform
