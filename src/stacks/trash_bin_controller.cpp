// The trash bin's pulse and warning sign.
#include "stacks/trash_bin_controller.hpp"

#include "core/data_manager.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/tweens/tweens.hpp"

namespace driftwood::stacks {

using namespace platform;

void TrashBinController::Start() {
    // The rest height is read before the channel is registered, so a warning raised through it
    // finds the sign's height already known.
    if (GameObject* sign = warningSignImage.Get()) {
        _signBaseHeight = sign->transform().LocalPosition().y;
        _signBaseKnown = true;
    }
    if (cantSellEvent) _cantSell = cantSellEvent->Register([this] { EnableWarningSign(); });
}

void TrashBinController::PlayTrashingAnimation() {
    GameObject* target = model ? model.Get() : &gameObject();
    // Each pulse ends at a fixed scale of 1, not at the scale it started from, so cutting one
    // short for the next item cannot make the model drift.
    _pulse.Kill();
    _pulse = Tweens::ScalePulse(target->transform(), maxScale, glm::vec3(1.0f), animationDuration,
                                animationDuration);
}

bool TrashBinController::WarningShown() const {
    const GameObject* sign = warningSignImage.Get();
    return sign && sign->activeSelf();
}

void TrashBinController::EnableWarningSign() {
    GameObject* sign = warningSignImage.Get();
    if (!sign) return;
    // Ends the earlier bob and puts the sign back at its rest height, so repeated warnings all
    // swing from the same place. The new bob loops without end until StopBobbing kills it.
    StopBobbing();
    sign->SetActive(true);
    _bob = Tweens::LocalMoveY(sign->transform(), kSignHeight, kSignHalfPeriod)
               .SetEase(Ease::InOutSine)
               .SetLoops(-1, LoopType::Yoyo);
}

void TrashBinController::DisableWarningSign() {
    GameObject* sign = warningSignImage.Get();
    if (!sign) return;
    // Read before the sign is hidden below; hiding a sign that was not showing must not count as
    // using the bin.
    const bool wasShown = sign->activeSelf();
    StopBobbing();
    if (wasShown && dataManager) dataManager->didUsedTrashBin = true;
    sign->SetActive(false);
}

void TrashBinController::StopBobbing() {
    _bob.Kill();
    GameObject* sign = warningSignImage.Get();
    if (!sign) return;
    // Covers a call before Start, or a sign assigned after it. The position is still the rest
    // height then, because EnableWarningSign passes through here before it starts a bob.
    if (!_signBaseKnown) {
        _signBaseHeight = sign->transform().LocalPosition().y;
        _signBaseKnown = true;
    }
    glm::vec3 at = sign->transform().LocalPosition();
    at.y = _signBaseHeight;
    sign->transform().SetLocalPosition(at);
}

}  // namespace driftwood::stacks
