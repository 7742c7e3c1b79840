// A map cloud's opening.
#include "battle/cloud_controller.hpp"

#include "platform/animation/animator.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/tweens/tweens.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/canvas_group_fade.hpp"

namespace driftwood::battle {

// Plays the opening as a timed routine of two one-second beats. A second Open stops the running
// one first, so two never send triggers to the same animator.
void CloudController::Open() {
    StopRoutine(_opening);
    _opening = StartRoutine(OpenProgress());
}

platform::Routine CloudController::OpenProgress() {
    if (animator) {
        animator->SetEnabled(true);
        animator->SetTrigger("close");
    }
    if (group) {
        // An earlier opening left the group faded to 0, so it must be made visible again.
        group->alpha = 1.0f;
        platform::Tweens::ScalePulse(transform(), glm::vec3(1.12f), glm::vec3(1.0f), 0.5f, 0.5f);
    }
    co_await platform::Wait(1.0);
    if (animator) animator->SetTrigger("open");
    if (group) platform::FadeCanvasGroup(*group, 0.0f, 1.0f);
    co_await platform::Wait(1.0);
    if (animator) animator->SetEnabled(false);
}

}  // namespace driftwood::battle
