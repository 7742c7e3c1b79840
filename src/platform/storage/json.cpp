// JSON text helpers.
#include "platform/storage/json.hpp"

namespace driftwood::platform {

// Turns JSON values into one-line text and back, measuring bracket depth over the raw bytes first
// so that text nested too deep never reaches the parser.
std::string ToCompactText(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool NestsDeeperThan(std::string_view text, std::size_t most) {
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The character after a backslash is skipped, so in "a\"[" the inner quote does not
            // end the string and the bracket stays uncounted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > most) return true;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Closers at depth 0 are ignored, which keeps the unsigned depth from wrapping.
            --depth;
        }
    }
    return false;
}

std::optional<Json> ParseJson(std::string_view text) {
    if (NestsDeeperThan(text, MaxJsonNesting)) return std::nullopt;
    Json parsed = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) return std::nullopt;
    return parsed;
}

}  // namespace driftwood::platform
