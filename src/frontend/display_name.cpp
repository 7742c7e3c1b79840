// Cutting long names for labels.
#include "frontend/display_name.hpp"

#include "platform/ui/utf8.hpp"

namespace driftwood::frontend {

// Names over the limit keep maxCodePoints - 1 code points plus an ellipsis: at 16, 15 and the
// ellipsis. Zero means no limit.
std::string DisplayName(std::string_view name, std::size_t maxCodePoints) {
    std::string shown(name);
    if (maxCodePoints == 0 || platform::Utf8Length(shown) <= maxCodePoints) return shown;
    platform::Utf8Truncate(shown, maxCodePoints - 1);
    shown += "\u2026";
    return shown;
}

}  // namespace driftwood::frontend
