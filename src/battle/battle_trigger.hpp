// BattleTrigger: the battle pad on a raft slot. When the player steps on it, it grows, its floor
// lights up and its floating panel offers the battle button (which opens the chapter map); with
// no hired crew the button is locked and a hint says crew is needed. It ignores the player while a
// raft is chosen, and its volume is switched off for the length of a battle.
//
// Contract: built by the world builder from "BattleTrigger" (Init keeps the record only); the
// scene wiring connects OnBattleStart / OnBattleEnd to the battle channels.
#pragma once
#include <glm/glm.hpp>

#include "core/battle_trigger_data.hpp"
#include "core/record_view.hpp"
#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/signals/shared_values.hpp"
#include "platform/tweens/tween.hpp"

namespace driftwood::core {
class DataManager;
}
namespace driftwood::platform {
class Button;
class CanvasGroup;
class Collider;
class MeshRenderer;
}  // namespace driftwood::platform

namespace driftwood::battle {

class BattleFlow;

class BattleTrigger : public platform::Component, public core::RecordView<core::BattleTriggerData> {
  public:
    static constexpr glm::vec3 TargetScale{1.3f, 1.0f, 1.3f};
    static constexpr float AnimationDuration = 0.15f;

    core::BattleTriggerData* data = nullptr;
    // The world state (the hired crew) and the scene's battles, set by the template.
    const core::DataManager* dataManager = nullptr;
    platform::Ref<BattleFlow> battleFlow;
    platform::Ref<platform::CanvasGroup> battleTriggerCanvas;
    platform::Ref<platform::Button> battleButton;
    platform::Ref<platform::MeshRenderer> battleAreaBackground;
    glm::vec4 battleAreaDefaultColor{0.2f, 0.3f, 0.5f, 1.0f};
    glm::vec4 battleAreaOnEnterColor{0.9f, 0.3f, 0.25f, 1.0f};
    platform::Ref<platform::GameObject> needCrewInfo;
    platform::Ref<platform::Collider> triggerCollider;
    platform::SharedBool* inBattleTrigger = nullptr;

    void Init(core::BattleTriggerData& record) override { data = &record; }
    void Awake() override;
    // While the player stands inside, the button and the hint follow the crew (a hire on the pad).
    void Update() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;
    void OnBattleStart();
    void OnBattleEnd();
    void FadeIn();
    void FadeOut();

  private:
    static bool IsPlayer(const platform::Collider& other);
    // The panel's fade: a new one replaces it, so an old fade-out never hides a panel shown again.
    platform::Tween _panelFade;
};

}  // namespace driftwood::battle
