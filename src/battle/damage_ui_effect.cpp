// The damage overlay's flash.
#include "battle/damage_ui_effect.hpp"

#include "platform/signals/shared_values.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/canvas_group_fade.hpp"

namespace driftwood::battle {

// Start hides the overlay and subscribes to health; a drop then jumps the alpha to 0.5, holds it
// for 0.2 s and fades it out over another 0.2 s.
void DamageUIEffect::Start() {
    if (canvasGroup) canvasGroup->alpha = 0.0f;
    platform::Ref<DamageUIEffect> self(this);
    _healthChanged = health.OnChangedWithHistory([self](const platform::IntChange& change) {
        if (!self || !self->canvasGroup || change.newValue >= change.oldValue) return;
        // An earlier fade would otherwise pull the new flash down.
        self->_fade.Kill();
        self->canvasGroup->alpha = 0.5f;
        self->_fade = platform::FadeCanvasGroup(*self->canvasGroup, 0.0f, 0.2f);
        self->_fade.SetDelay(0.2f);
    });
}

}  // namespace driftwood::battle
