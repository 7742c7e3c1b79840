// GoldView: the gold counter at the top of the screen. Shows the player's gold in shorthand
// ("1K", "2M") and gives the counter a short pulse on every update.
#pragma once
#include <cstdint>
#include <string>

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/signals/shared_values.hpp"
#include "platform/signals/subscription.hpp"
#include "platform/tweens/sequence.hpp"

namespace driftwood::platform {
class Text;
}

namespace driftwood::stacks {

class GoldView : public platform::Component {
  public:
    static constexpr float kPulseScale = 1.2f;
    static constexpr float kPulseHalfSeconds = 0.15f;

    platform::SharedInt* goldValues = nullptr;  // the player's gold (playerGoldAmount)
    platform::Ref<platform::Text> text;
    // What pulses: this object when empty (the coin and the numerals together).
    platform::Ref<platform::GameObject> pulseTarget;

    // Millions as "M", thousands as "K", rounded down; smaller counts as they are.
    static std::string Shorthand(std::int64_t amount);

    void UpdateView();

    // Shows the value and follows every change of it from then on.
    void Start() override;

  private:
    platform::Subscription _goldChanged;
    platform::Sequence _pulse;
};

}  // namespace driftwood::stacks
