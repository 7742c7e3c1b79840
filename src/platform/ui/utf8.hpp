// UTF-8 helpers for text entry: fields count and cut whole code points, never bytes.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace driftwood::platform {

// The code points of `text`; malformed bytes (stray continuations, overlong or cut sequences,
// surrogates) are skipped.
std::vector<char32_t> Utf8Decode(std::string_view text);
void Utf8Append(std::string& out, char32_t codePoint);
std::size_t Utf8Length(std::string_view text);
// Removes the last code point (no-op on an empty text).
void Utf8PopBack(std::string& text);
// Keeps at most `maxCodePoints` whole code points.
void Utf8Truncate(std::string& text, std::size_t maxCodePoints);

}  // namespace driftwood::platform
