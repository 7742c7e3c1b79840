// Upgrade levels to bag places.
#include "characters/bag_size_upgrade.hpp"

#include "characters/character_settings.hpp"
#include "stacks/stack_controller.hpp"

namespace driftwood::characters {

using namespace platform;

void BagSizeUpgrade::Start() {
    if (stacks::StackController* bag = stack.Get()) bag->limitUpgrade = IntRef::Of(_extra);
    if (upgradeIndex) _levelChanged = upgradeIndex->OnChanged([this](const int&) { Apply(); });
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
