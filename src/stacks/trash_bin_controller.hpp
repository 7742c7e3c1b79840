// TrashBinController: the bin's own reactions: a pulse for every item dropped in, and the
// bobbing warning sign the store asks for when the player stands there with a full bag
// nobody wants. Hiding a sign that was showing records that the bin has been used, so the
// store stops asking.
#pragma once
#include <glm/glm.hpp>

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/signals/channel.hpp"
#include "platform/signals/subscription.hpp"
#include "platform/tweens/sequence.hpp"
#include "platform/tweens/tween.hpp"

namespace driftwood::core {
class DataManager;
}

namespace driftwood::stacks {

class TrashBinController : public platform::Component {
  public:
    static constexpr float kSignHeight = 1.0f;
    static constexpr float kSignHalfPeriod = 0.5f;

    platform::Ref<platform::GameObject> warningSignImage;
    core::DataManager* dataManager = nullptr;
    glm::vec3 maxScale{1.25f, 0.8f, 1.25f};
    float animationDuration = 0.1f;
    // What pulses; this object when empty (a model child keeps the volume from pulsing too).
    platform::Ref<platform::GameObject> model;
    // The store's cannot-sell channel; the warning shows whenever it is raised.
    platform::SignalChannel* cantSellEvent = nullptr;

    void PlayTrashingAnimation();
    void EnableWarningSign();
    void DisableWarningSign();
    bool WarningShown() const;

    void Start() override;

  private:
    void StopBobbing();

    float _signBaseHeight = 0.0f;
    bool _signBaseKnown = false;
    platform::Tween _bob;
    platform::Sequence _pulse;
    platform::Subscription _cantSell;
};

}  // namespace driftwood::stacks
