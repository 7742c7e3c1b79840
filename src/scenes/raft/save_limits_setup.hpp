// SaveLimitsFor: the bounds a loaded save is held to, from the content the raft plays with.
#pragma once

#include "core/save_limits.hpp"

namespace driftwood::platform {
class Content;
class SignalRegistry;
}  // namespace driftwood::platform

namespace driftwood::core {
class UnlockPointHolder;
}

namespace driftwood::scenes {

// Narrows the defaults to the content: client levels and payments to the order table, upgrade
// levels to their price lists (the "level"/"prices" pairs of content/upgrades.json), hire and
// unlock prices to their tables, workshop prices to its build cost and level prizes.
core::SaveLimits SaveLimitsFor(platform::Content& content, platform::SignalRegistry& signals,
                               core::UnlockPointHolder& holder);

}  // namespace driftwood::scenes
