// HealthBarController: the floating bar over a fighter. The front fill follows health at once, the
// back fill catches up after a short delay. Outside battles the bar is hidden; it shows at a
// battle's start, fades out a second after its end, and in battle hides at exactly 0 health and
// fades back in when the fighter is refilled.
//
// Contract: the creator binds it to its fighter with Follow (or sets health, healthPool and the
// position follower's target itself) before the bar's first frame; the bar listens to health
// from Start on, to the battle channels when they are set, and destroys itself 2 s after the
// fighter's death notification.
#pragma once

#include "core/health_bar_view.hpp"
#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/signals/channel.hpp"
#include "platform/signals/refs.hpp"
#include "platform/signals/shared_values.hpp"
#include "platform/signals/subscription.hpp"
#include "platform/tweens/tween.hpp"

namespace driftwood::platform {
class CanvasGroup;
class GameObject;
class Slider;
}  // namespace driftwood::platform
namespace driftwood::characters {
class PositionConstraintWithLerp;
}

namespace driftwood::battle {

class HealthBarController : public platform::Component, public core::HealthBarView {
  public:
    platform::Ref<platform::Slider> frontSlider;
    platform::Ref<platform::Slider> backSlider;
    platform::IntRef baseHealth;
    platform::IntRef health = platform::IntRef::Constant(100);
    platform::IntRef healthPool = platform::IntRef::Constant(100);
    platform::SharedBool* isBattleMode = nullptr;
    platform::Ref<platform::CanvasGroup> canvasGroup;
    platform::Ref<characters::PositionConstraintWithLerp> constraint;
    platform::SignalChannel* battleStartedEvent = nullptr;
    platform::SignalChannel* battleEndEvent = nullptr;

    void Follow(platform::GameObject& fighter) override;

    void OnHealthChanged(int currentHealth);
    void OnDeath(platform::GameObject* fighter);
    void OnBattleStart();
    void OnBattleEnd();

    void Start() override;

  private:
    bool InBattle() const { return isBattleMode && isBattleMode->Value(); }
    void SetAlpha(float alpha);
    void FadeAlpha(float alpha, float seconds, float delay);

    platform::Subscription _healthChanged;
    platform::Subscription _death;
    platform::Subscription _battleStarted;
    platform::Subscription _battleEnded;
    platform::Tween _backFill;
    platform::Tween _fade;
};

}  // namespace driftwood::battle
