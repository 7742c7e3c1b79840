// UTF-8 decoding and cutting.
#include "platform/ui/utf8.hpp"

namespace driftwood::platform {

namespace {
// Length of the sequence starting at `i` and its code point, or 0 when malformed.
std::size_t DecodeAt(std::string_view s, std::size_t i, char32_t& out) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    // ASCII is a sequence of one byte and needs no further checks.
    if (b0 < 0x80) {
        out = b0;
        return 1;
    }
    std::size_t len;
    char32_t cp;
    // The high bits of the lead byte give the length, the low bits the first part of the code
    // point. A stray continuation byte (0x80 to 0xBF) fits no branch and gives 0.
    if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        cp = b0 & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (i + len > s.size()) return 0;
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: 0xC3 0xA9 gives 0x03, then (0x03 << 6) | 0x29 =
        // 0xE9.
        cp = (cp << 6) | (b & 0x3F);
    }
    // Indexed by length, so the first two entries are only padding. A code point below its minimum
    // was written too long: 0xC0 0x80 decodes to 0, under the 0x80 needed for two bytes.
    static constexpr char32_t kMinForLength[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMinForLength[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    out = cp;
    return len;
}
}  // namespace

std::vector<char32_t> Utf8Decode(std::string_view text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp;
        const std::size_t len = DecodeAt(text, i, cp);
        if (len == 0) {
            // Moving a single byte lets decoding resume at the next valid lead byte; `cp` is not
            // set in this case and must not be read.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

// The inverse of DecodeAt: 0xE9 is below 0x800, so it becomes 0xC0 | 3 and 0x80 | 0x29, the bytes
// 0xC3 0xA9.
void Utf8Append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::size_t Utf8Length(std::string_view text) {
    return Utf8Decode(text).size();
}

void Utf8PopBack(std::string& text) {
    if (text.empty()) return;
    std::size_t i = text.size() - 1;
    // Step back over continuation bytes to the lead byte (at most three of them).
    while (i > 0 && text.size() - i < 4 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
    text.resize(i);
}

void Utf8Truncate(std::string& text, std::size_t maxCodePoints) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        // Tested before decoding, so `i` is at the start of a sequence and the cut cannot split
        // one. Malformed bytes before the cut stay in the text but are not counted.
        if (count == maxCodePoints) {
            text.resize(i);
            return;
        }
        char32_t cp;
        const std::size_t len = DecodeAt(text, i, cp);
        i += len == 0 ? 1 : len;
        if (len != 0) ++count;
    }
}

}  // namespace driftwood::platform
