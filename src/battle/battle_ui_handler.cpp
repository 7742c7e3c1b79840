// Fading the chapter map screen.
#include "battle/battle_ui_handler.hpp"

#include "platform/objects/game_object.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/canvas_group_fade.hpp"

namespace driftwood::battle {

// Switches input on or off at once while the alpha takes FadeDuration to follow, so a closing map
// stops taking clicks before it is gone. The shown flag follows the last request even without a
// canvas group.
void BattleUIHandler::Awake() {
    _group = GetComponent<platform::CanvasGroup>();
}

void BattleUIHandler::EnableMap() {
    _shown = true;
    if (!_group) return;
    _group->interactable = true;
    _group->blocksRaycasts = true;
    platform::FadeCanvasGroup(*_group, 1.0f, FadeDuration);
}

void BattleUIHandler::DisableMap() {
    _shown = false;
    if (!_group) return;
    _group->interactable = false;
    _group->blocksRaycasts = false;
    platform::FadeCanvasGroup(*_group, 0.0f, FadeDuration);
}

}  // namespace driftwood::battle
