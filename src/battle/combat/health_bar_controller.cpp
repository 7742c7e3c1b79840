// The floating health bar.
#include "battle/combat/health_bar_controller.hpp"

#include "battle/combat/death_controller.hpp"
#include "battle/combat/health_controller.hpp"
#include "characters/position_constraint_with_lerp.hpp"
#include "platform/engine/engine.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/tweens/tweens.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/canvas_group_fade.hpp"
#include "platform/ui/slider.hpp"

namespace driftwood::battle {

using namespace platform;

// Shows a fighter's health on two sliders and fades the whole bar with the state of battle. Follow
// copies the fighter's health refs and Start subscribes through them, so a Follow after Start
// would leave the bar listening to the old ones. The handlers share two tweens, one for the
// trailing slider and one for the alpha, and each is killed before another takes its place.
void HealthBarController::Follow(GameObject& fighter) {
    if (auto* fighterHealth = fighter.GetComponentInChildren<HealthController>(true)) {
        health = fighterHealth->health;
        healthPool = fighterHealth->healthPool;
        if (characters::PositionConstraintWithLerp* follow = constraint.Get())
            follow->target = &fighterHealth->gameObject();
    }
    if (auto* death = fighter.GetComponentInChildren<DeathController>(true))
        _death = death->OnDeath.Connect([this](GameObject* dead) { OnDeath(dead); });
}

void HealthBarController::Start() {
    _healthChanged = health.OnChanged([this](const int& value) { OnHealthChanged(value); });
    if (battleStartedEvent) _battleStarted = battleStartedEvent->Register([this] { OnBattleStart(); });
    if (battleEndEvent) _battleEnded = battleEndEvent->Register([this] { OnBattleEnd(); });
    // A pool of 0 or less gives an empty bar instead of a division by zero; 50 of 200 gives 0.25.
    const float r = healthPool.Value() > 0
                        ? static_cast<float>(health.Value()) / static_cast<float>(healthPool.Value())
                        : 0.0f;
    if (Slider* front = frontSlider.Get()) front->SetValueWithoutNotify(r);
    if (Slider* back = backSlider.Get()) back->SetValueWithoutNotify(r);
    // A bar created in mid-battle starts invisible and reaches full alpha after a 0.5 s wait and a
    // 0.5 s fade.
    if (InBattle()) {
        SetAlpha(0.0f);
        FadeAlpha(1.0f, 0.5f, 0.5f);
    } else {
        SetAlpha(0.0f);
    }
}

void HealthBarController::OnHealthChanged(int currentHealth) {
    const int pool = healthPool.Value();
    const float r = pool != 0 ? static_cast<float>(currentHealth) / static_cast<float>(pool) : 0.0f;
    if (Slider* front = frontSlider.Get()) front->SetValue(r);
    if (Slider* back = backSlider.Get()) {
        // Without this, an older catch-up still running would write the same slider as the new
        // one, towards an outdated ratio.
        _backFill.Kill();
        // The tween's callbacks hold a Ref, not the raw pointer, so they can tell when the slider
        // is gone.
        Ref<Slider> ref = back;
        _backFill = Tweens::To<float>(
                        *this, [ref] { return ref ? ref->value() : 0.0f; },
                        [ref](float v) {
                            if (ref) ref->SetValue(v);
                        },
                        r, 0.5f)
                        .SetDelay(0.2);
    }
    // The sliders are updated outside battle too; only the visibility changes below depend on it.
    if (!InBattle()) return;
    if (currentHealth == pool)
        FadeAlpha(1.0f, 0.5f, 0.5f);
    else if (currentHealth == 0)
        SetAlpha(0.0f);
}

void HealthBarController::OnBattleStart() {
    SetAlpha(1.0f);
}

void HealthBarController::OnBattleEnd() {
    FadeAlpha(0.0f, 0.5f, 1.0f);
}

void HealthBarController::OnDeath(GameObject*) {
    engine().Destroy(&gameObject(), 2.0);
}

void HealthBarController::SetAlpha(float alpha) {
    // A fade still running or waiting would overwrite the alpha set here.
    _fade.Kill();
    if (CanvasGroup* group = canvasGroup.Get()) group->alpha = alpha;
}

void HealthBarController::FadeAlpha(float alpha, float seconds, float delay) {
    _fade.Kill();
    if (CanvasGroup* group = canvasGroup.Get())
        _fade = FadeCanvasGroup(*group, alpha, seconds).SetDelay(delay);
}

}  // namespace driftwood::battle
