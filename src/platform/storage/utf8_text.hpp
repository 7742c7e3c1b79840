// Text that may not be UTF-8: a save edited or damaged outside the game can hold any bytes, and
// JSON (and so every tool reading the dump) takes UTF-8 only.
#pragma once

#include <string>
#include <string_view>

namespace driftwood::platform {

// The length of the valid UTF-8 sequence at the start of `text` (1 to 4), or 0 when its first byte
// does not begin one (overlong forms, surrogates and code points past U+10FFFF included).
std::size_t Utf8SequenceLength(std::string_view text);

// The text with every byte that is not part of valid UTF-8 written as "\xNN" (hex, upper case), so
// that what it held stays readable; valid text comes back as it is.
std::string EscapeInvalidUtf8(std::string_view text);

}  // namespace driftwood::platform
