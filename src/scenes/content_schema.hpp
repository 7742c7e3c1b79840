// The content schema: a row per designer value (or group of values) that no settings reader
// checks on its own, and the check that every language translates every English text. A new field
// or file goes in as one more row of content_schema.cpp.
#pragma once

#include <span>

#include "platform/content/content_rules.hpp"

namespace driftwood::scenes {

std::span<const platform::ContentRule> ContentSchema();

// Every "lang/<code>" file: a code, a name and texts; each language other than English holds a
// translation of every English text, and nothing else. True when nothing was wrong.
bool CheckLanguages(platform::Content& content);

}  // namespace driftwood::scenes
