// The gold counter's text and pulse.
#include "stacks/gold_view.hpp"

#include "platform/engine/engine.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/tweens/tweens.hpp"
#include "platform/ui/text.hpp"

namespace driftwood::stacks {

using namespace platform;

std::string GoldView::Shorthand(std::int64_t amount) {
    if (amount >= 1'000'000) return std::to_string(amount / 1'000'000) + "M";
    if (amount >= 1'000) return std::to_string(amount / 1'000) + "K";
    return std::to_string(amount);
}

void GoldView::Start() {
    if (goldValues) _goldChanged = goldValues->OnChanged([this](const int&) { UpdateView(); });
    UpdateView();
}

void GoldView::UpdateView() {
    if (Text* label = text.Get()) label->text = Shorthand(goldValues ? goldValues->Value() : 0);
    GameObject* target = pulseTarget ? pulseTarget.Get() : &gameObject();
    // A new pulse starts from wherever the last one was; both end at rest size.
    _pulse.Kill();
    _pulse = Tweens::ScalePulse(target->transform(), glm::vec3(kPulseScale), glm::vec3(1.0f),
                                kPulseHalfSeconds, kPulseHalfSeconds);
}

}  // namespace driftwood::stacks
