// A map raft: its info, its cross, and launching its battle.
#include "battle/enemy_info_handler.hpp"

#include "battle/battle_flow.hpp"
#include "battle/battle_map_controller.hpp"
#include "battle/i_enemy_info_panel.hpp"
#include "battle/info_panel.hpp"
#include "core/chapter_status.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/tweens/tweens.hpp"
#include "platform/ui/image.hpp"
#include "publisher/ads_manager.hpp"
#include "publisher/vk_manager.hpp"

namespace driftwood::battle {

// An index outside the status list counts as not beaten: with four entries, raft 4 gives false
// instead of reading past the end.
bool EnemyInfoHandler::defeated() const {
    core::ChapterStatus* status = map ? map->chapterStatus() : nullptr;
    if (!status || index < 0 || index >= static_cast<int>(status->enemyDefeatStatuses.size())) return false;
    return status->enemyDefeatStatuses[static_cast<std::size_t>(index)];
}

// The sample panel is used only when the map is in the sample and that panel is set; otherwise the
// default one serves. The result is null when the chosen component is empty or does not implement
// the interface.
IEnemyInfoPanel* EnemyInfoHandler::Panel() const {
    platform::Component* chosen =
        map && map->IsSample() && sampleInfoPanel ? sampleInfoPanel.Get() : defaultInfoPanel.Get();
    return dynamic_cast<IEnemyInfoPanel*>(chosen);
}

// Mirrors the condition in Panel, so the two must change together. In the sample without a sample
// panel this gives null, as the default panel is then the one in use.
IEnemyInfoPanel* EnemyInfoHandler::OtherPanel() const {
    platform::Component* other =
        map && map->IsSample() && sampleInfoPanel ? defaultInfoPanel.Get() : sampleInfoPanel.Get();
    return dynamic_cast<IEnemyInfoPanel*>(other);
}

// Can be called repeatedly: both canvases and both crosses are set anew each time, so nothing
// stays visible from an earlier state.
void EnemyInfoHandler::SetInfo() {
    core::ChapterStatus* status = map ? map->chapterStatus() : nullptr;
    if (!status) return;
    const bool isDefeated = defeated();
    const bool sample = map->IsSample();
    if (abVersionCheckCanvas) abVersionCheckCanvas->SetActive(sample);
    if (oldVersionCheckCanvas) oldVersionCheckCanvas->SetActive(!sample);
    crossObject = sample ? abVersionCross : oldVersionCross;
    if (oldVersionCross) oldVersionCross->SetActive(false);
    if (abVersionCross) abVersionCross->SetActive(false);
    if (crossObject) crossObject->SetActive(isDefeated);
    // The comparison covers both references pointing at one component, which must not be hidden
    // just before it is filled.
    if (IEnemyInfoPanel* other = OtherPanel(); other && other != Panel()) other->Hide();
    IEnemyInfoPanel* panel = Panel();
    if (!panel) return;
    // The danger level counts the player's hired crew.
    if (auto* info = dynamic_cast<InfoPanel*>(panel); info && !info->dataManager)
        info->dataManager = map->dataManager;
    panel->FillInfo(*status, rewarded(), isDefeated, index);
}

void EnemyInfoHandler::StartBattle() {
    if (defeated()) return;
    const BattleFlow* flow = map ? map->battleFlow.Get() : nullptr;
    // A second tap while a raft is being launched would start a second battle: ignored.
    if (!flow || flow->isTargetSelected) return;
    if (!rewarded()) {
        Launch();
        return;
    }
    publisher::VKManager* vk = map ? map->facade.Get() : nullptr;
    if (!vk || !vk->adsManager) return;
    // The callback may come after this raft has left the map, so it holds a Ref and checks it
    // instead of using a bare pointer.
    platform::Ref<EnemyInfoHandler> self(this);
    vk->adsManager->ShowRewarded([self](bool earned) {
        if (earned && self) self->Launch();
    });
}

void EnemyInfoHandler::Launch() {
    BattleFlow* flow = map ? map->battleFlow.Get() : nullptr;
    // Checked again because another raft may have been launched while the advertisement was
    // showing.
    if (!flow || flow->isTargetSelected) return;
    // Set before the animation rather than at its end, so that taps during the circle's fill are
    // already refused by StartBattle.
    flow->isTargetSelected = true;
    platform::Image* circle = circleImage.Get();
    // Without a circle there is nothing to wait for: the battle starts and the map closes within
    // this call.
    if (!circle) {
        flow->ButtonStartBattle(*this);
        if (closeBattleMapEvent) closeBattleMapEvent->Raise();
        return;
    }
    platform::Ref<EnemyInfoHandler> self(this);
    platform::Ref<platform::Image> ring(circle);
    const float duration = animationDuration;
    // The ring fills over animationDuration, and only then does the battle start. With the default
    // 0.3 s, the battle starts 0.3 s after the launch and the ring has faded out at about 0.6 s,
    // while the map is already closing.
    platform::Tweens::To<float>(
        *circle, [ring] { return ring ? ring->fillAmount() : 1.0f; },
        [ring](float f) {
            if (ring) ring->SetFillAmount(f);
        },
        1.0f, duration)
        .OnComplete([self, ring, duration, launching = platform::Ref<BattleFlow>(flow)] {
            if (ring) {
                platform::Tweens::To<float>(
                    *ring, [ring] { return ring ? ring->color.a : 0.0f; },
                    [ring](float a) {
                        if (ring) ring->color.a = a;
                    },
                    0.0f, duration)
                    .OnComplete([ring] {
                        if (!ring) return;
                        // Returns the ring to its resting state for the next launch: empty, so it
                        // stays unseen although its alpha is back at 1.
                        ring->SetFillAmount(0.0f);
                        ring->color.a = 1.0f;
                    });
            }
            if (!self) return;
            if (BattleFlow* starting = launching.Get()) starting->ButtonStartBattle(*self);
            if (self->closeBattleMapEvent) self->closeBattleMapEvent->Raise();
        });
}

}  // namespace driftwood::battle
