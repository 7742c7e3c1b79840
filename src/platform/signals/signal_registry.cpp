// SignalRegistry.
#include "platform/signals/signal_registry.hpp"

namespace driftwood::platform {

void SignalRegistry::ResetAll() {
    // Index loop: a reset listener may create new assets (and resetters) through this registry.
    for (std::size_t i = 0; i < _resetters.size(); ++i) {
        const Resetter resetter = _resetters[i];
        resetter.reset(resetter.asset);
    }
}

std::string SignalRegistry::UndeclaredMessage(std::string_view name) {
    return "shared value \"" + std::string(name) +
           "\" is made but nobody declared it (core/shared_value_names.hpp, or a content file's \"shared\")";
}

std::string SignalRegistry::UndeclaredChannelMessage(std::string_view name) {
    return "channel \"" + std::string(name) + "\" is made but nobody declared it (core/channel_names.hpp)";
}

}  // namespace driftwood::platform
