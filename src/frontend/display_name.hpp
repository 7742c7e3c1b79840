// DisplayName: a player name as a one-line label shows it. Names are stored as typed; a name
// longer than a label holds is cut with an ellipsis for display only.
#pragma once
#include <string>
#include <string_view>

namespace driftwood::frontend {

inline constexpr std::size_t kMaxShownNameLength = 16;  // code points

std::string DisplayName(std::string_view name, std::size_t maxCodePoints = kMaxShownNameLength);

}  // namespace driftwood::frontend
