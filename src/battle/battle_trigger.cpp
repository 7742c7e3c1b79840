// The battle pad: the player's presence, the panel, and battles switching it off.
#include "battle/battle_trigger.hpp"

#include "battle/battle_flow.hpp"
#include "characters/owner_controller.hpp"
#include "core/data_manager.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/rendering/mesh_renderer.hpp"
#include "platform/tweens/tweens.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/canvas_group_fade.hpp"

namespace driftwood::battle {

void BattleTrigger::Awake() {
    // At creation, not at the first frame: the player may already stand on the new pad and be let in
    // by a trigger call before Start.
    if (battleTriggerCanvas) {
        battleTriggerCanvas->alpha = 0.0f;
        battleTriggerCanvas->gameObject().SetActive(false);
    }
    // Written straight to the material, without a tween, so the pad has its resting colour from
    // the outset.
    if (battleAreaBackground && battleAreaBackground->material)
        battleAreaBackground->material->color = battleAreaDefaultColor;
}

// Does nothing while the player is away; FadeIn sets the same two controls on entry, so they are
// right before the first update inside.
void BattleTrigger::Update() {
    if (!inBattleTrigger || !inBattleTrigger->Value()) return;
    const bool hasCrew = dataManager && !dataManager->crew.list.empty();
    if (needCrewInfo) needCrewInfo->SetActive(!hasCrew);
    if (battleButton) battleButton->interactable = hasCrew;
}

// Needs both the tag and an OwnerController on the collider's own object, so other things tagged
// "Player" do not open the panel.
bool BattleTrigger::IsPlayer(const platform::Collider& other) {
    return other.gameObject().CompareTag("Player") &&
           other.gameObject().GetComponent<characters::OwnerController>() != nullptr;
}

void BattleTrigger::OnTriggerEnter(platform::Collider& other) {
    if (IsPlayer(other)) FadeIn();
}

void BattleTrigger::OnTriggerExit(platform::Collider& other) {
    if (IsPlayer(other)) FadeOut();
}

void BattleTrigger::FadeIn() {
    const BattleFlow* flow = battleFlow.Get();
    // Leaves before anything is changed: with a raft chosen, the shared flag stays as it was and
    // the panel stays shut. FadeOut has no such check, so leaving the pad closes it in either
    // case.
    if (flow && flow->isTargetSelected) return;
    if (inBattleTrigger) inBattleTrigger->Set(true);
    const bool hasCrew = dataManager && !dataManager->crew.list.empty();
    if (needCrewInfo) needCrewInfo->SetActive(!hasCrew);
    if (battleButton) battleButton->interactable = hasCrew;
    if (battleTriggerCanvas) {
        // The panel was left inactive by Awake or by the last fade-out, so it has to be switched
        // on for the fade to be seen.
        battleTriggerCanvas->gameObject().SetActive(true);
        _panelFade.Kill();
        _panelFade = platform::FadeCanvasGroup(*battleTriggerCanvas, 1.0f, AnimationDuration);
    }
    if (battleAreaBackground)
        platform::Tweens::Color(*battleAreaBackground, battleAreaOnEnterColor, AnimationDuration);
    // Grows 1.3 times in width and depth only; the height stays at 1.
    platform::Tweens::Scale(transform(), TargetScale, AnimationDuration);
}

void BattleTrigger::FadeOut() {
    if (inBattleTrigger) inBattleTrigger->Set(false);
    if (battleTriggerCanvas) {
        // The callback holds its own reference to the panel, not `this`, and tests it when the
        // fade ends, so it does not depend on this component or the panel still existing.
        platform::Ref<platform::CanvasGroup> panel = battleTriggerCanvas;
        _panelFade.Kill();
        _panelFade = platform::FadeCanvasGroup(*battleTriggerCanvas, 0.0f, AnimationDuration);
        // Switched off only when the fade is done; doing it at once would cut the fade short.
        _panelFade.OnComplete([panel] {
            if (panel) panel->gameObject().SetActive(false);
        });
    }
    if (battleAreaBackground)
        platform::Tweens::Color(*battleAreaBackground, battleAreaDefaultColor, AnimationDuration);
    platform::Tweens::Scale(transform(), glm::vec3(1.0f), AnimationDuration);
}

// Closes the panel itself, so that does not hang on an exit call arriving after the volume is
// switched off. This also sets the shared flag to false for the battle.
void BattleTrigger::OnBattleStart() {
    FadeOut();
    if (triggerCollider) triggerCollider->SetEnabled(false);
}

// Only brings the volume back. The panel stays closed until OnTriggerEnter lets the player in
// again.
void BattleTrigger::OnBattleEnd() {
    if (triggerCollider) triggerCollider->SetEnabled(true);
}

}  // namespace driftwood::battle
