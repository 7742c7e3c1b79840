// Upgrade levels to bag places.
#include "characters/bag_size_upgrade.hpp"

#include "characters/character_settings.hpp"
#include "stacks/stack_controller.hpp"

namespace driftwood::characters {

using namespace platform;

// Keeps a bag's limitUpgrade term equal to the table entry for the current upgrade level. Attach
// and Start both go through Bind, which points the bag at _extra, subscribes to the level and
// calls Apply; later level changes call Apply alone.
void BagSizeUpgrade::Attach(stacks::StackController& bag, SharedInt* level, std::vector<int> perLevel) {
    stack = &bag;
    upgradeIndex = level;
    extraPerLevel = std::move(perLevel);
    _bound = false;
    Bind();
}

void BagSizeUpgrade::Start() {
    Bind();
}

void BagSizeUpgrade::Bind() {
    if (stacks::StackController* bag = stack.Get()) bag->limitUpgrade = IntRef::Of(_extra);
    // Start after Attach finds the same level bound and keeps its subscription; Attach clears the
    // flag to force a new one.
    if (!_bound || _boundTo != upgradeIndex) {
        _levelChanged =
            upgradeIndex ? upgradeIndex->OnChanged([this](const int&) { Apply(); }) : Subscription{};
        _boundTo = upgradeIndex;
        _bound = true;
    }
    Apply();
}

void BagSizeUpgrade::OnDestroy() {
    // The stack must not keep reading a value that is about to go.
    if (stacks::StackController* bag = stack.Get()) bag->limitUpgrade = IntRef::Constant(_extra.Value());
}

void BagSizeUpgrade::Apply() {
    _extra.Set(CharacterSettings::ExtraFor(extraPerLevel, upgradeIndex ? upgradeIndex->Value() : 0));
}

}  // namespace driftwood::characters
