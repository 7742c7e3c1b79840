// UTF-8 checks, by the table of well-formed byte sequences (Unicode 15, table 3-7).
#include "platform/storage/utf8_text.hpp"

namespace driftwood::platform {

// The lead byte settles the length, and E0, ED, F0 and F4 also narrow the range of the second
// byte; later bytes just need to lie in 80 to BF. EscapeInvalidUtf8 calls this on what is left of
// its text, where 0 means one byte to escape.
std::size_t Utf8SequenceLength(std::string_view text) {
    if (text.empty()) return 0;
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    // C0 and C1 could only begin overlong forms, so they end in the last branch with stray
    // continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    // Must come before byte(1) is read: a sequence cut short by the end of the view counts as
    // invalid.
    if (text.size() < length) return 0;
    if (byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return length;
}

std::string EscapeInvalidUtf8(std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const std::size_t length = Utf8SequenceLength(text);
        if (length > 0) {
            out.append(text.substr(0, length));
            text.remove_prefix(length);
            continue;
        }
        const auto bad = static_cast<unsigned char>(text.front());
        out += "\\x";
        out += Hex[bad >> 4];
        out += Hex[bad & 0xF];
        // Dropping a single byte lets valid text right behind it survive: E2 82 41 becomes
        // "\xE2\x82A".
        text.remove_prefix(1);
    }
    return out;
}

}  // namespace driftwood::platform
