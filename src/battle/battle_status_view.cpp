// The battle strip, the decided moment and the call to take the treasure.
#include "battle/battle_status_view.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/battle_flow.hpp"
#include "battle/combat/health_controller.hpp"
#include "battle/enemy_crew_controller.hpp"
#include "battle/enemy_raft_controller.hpp"
#include "characters/crew_controller.hpp"
#include "characters/owner_controller.hpp"
#include "core/data_manager.hpp"
#include "core/enemy_raft_data.hpp"
#include "platform/engine/engine.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "stacks/free_stack_controller.hpp"
#include "stacks/stack_controller.hpp"

namespace driftwood::battle {

using platform::GameObject;

namespace {

// Adds one fighter to a side's totals; null adds nothing. Health is clamped because a strike can
// take it below zero, and without that overkill would eat into the health of the others: -5 of 60
// adds 0 health and 60 pool. The pool's floor of 0 also keeps the clamp's bounds in order. The
// dead still add their pool, so the bar shrinks as they fall.
void AddFighter(BattleStatusView::Side& side, const HealthController* fighter) {
    if (!fighter) return;
    const int health = fighter->health.Value();
    side.pool += std::max(fighter->healthPool.Value(), 0);
    side.health += std::clamp(health, 0, std::max(fighter->healthPool.Value(), 0));
    if (health > 0) ++side.standing;
}

// Searches the fighter's children too, and gives null for a missing fighter, which AddFighter then
// skips.
const HealthController* HealthOf(const platform::Component* fighter) {
    return fighter ? fighter->gameObject().GetComponentInChildren<HealthController>(true) : nullptr;
}

void SetAlpha(platform::CanvasGroup* group, float alpha) {
    if (group) group->alpha = alpha;
}

// Share of the side's pool that is left, so 45 of 120 gives 0.375. A side without any pool gives
// an empty bar instead of dividing by zero.
float Fill(const BattleStatusView::Side& side) {
    return side.pool > 0 ? static_cast<float>(side.health) / static_cast<float>(side.pool) : 0.0f;
}

}  // namespace

// Counts the owner first, then each crew record. A record whose view is not there has no health to
// read and adds nothing, so only crew present in the world count.
BattleStatusView::Side BattleStatusView::Ours() const {
    Side side;
    const BattleFlow* flow = battleFlow.Get();
    if (!flow) return side;
    AddFighter(side, HealthOf(flow->owner.Get()));
    if (flow->dataManager)
        for (const auto& record : flow->dataManager->crew.list)
            if (record) AddFighter(side, HealthOf(record->crewData.view.Get()));
    return side;
}

BattleStatusView::Side BattleStatusView::Theirs() const {
    Side side;
    const BattleFlow* flow = battleFlow.Get();
    const EnemyRaftController* raft = flow ? flow->enemyRaft() : nullptr;
    // The raft may have no record yet; the side then stays at zeros.
    if (!raft || !raft->data) return side;
    for (const auto& enemy : raft->data->crewData)
        if (enemy && enemy->view) AddFighter(side, enemy->view->healthController.Get());
    return side;
}

// Drives the moments: None to Fighting, then Victory or Defeat, and from Victory to Treasure once
// resultSeconds have passed. Defeat holds until the battle stops running, which is also the one
// way back to None.
void BattleStatusView::LateUpdate() {
    const BattleFlow* flow = battleFlow.Get();
    const bool running = flow && flow->battleRunning();
    const double now = engine().time().time;
    if (!running) {
        // Without this reset the next battle would begin in the last one's moment and never show
        // the strip.
        _moment = Moment::None;
        SetAlpha(stripGroup.Get(), 0.0f);
        SetAlpha(resultGroup.Get(), 0.0f);
        SetAlpha(treasureGroup.Get(), 0.0f);
        ShowTrail(false);
        return;
    }
    const auto outcome = flow->lastBattleOutcome();
    if (_moment == Moment::None) _moment = Moment::Fighting;
    // Entered only from Fighting, so the title and the decision time are set once per battle,
    // however long the outcome stays set. An outcome already there on the first frame is taken at
    // once, since the line above has just moved to Fighting.
    if (_moment == Moment::Fighting && outcome != BattleFlow::BattleOutcome::None) {
        const bool won = outcome == BattleFlow::BattleOutcome::Won;
        _moment = won ? Moment::Victory : Moment::Defeat;
        _decidedAt = now;
        if (platform::Text* title = resultTitle.Get()) {
            title->text = won ? "VICTORY!" : "DEFEAT";
            title->color = won ? glm::vec4(1.0f, 0.84f, 0.25f, 1.0f) : glm::vec4(1.0f, 0.38f, 0.32f, 1.0f);
        }
        if (platform::Text* line = resultLine.Get())
            line->text = won ? "The raft is yours" : "Hire more crew and try again";
    }

    const EnemyRaftController* raft = flow->enemyRaft();
    const stacks::StackController* pile =
        raft && raft->treasureStack ? raft->treasureStack->stack.Get() : nullptr;
    // A missing raft or pile counts as no coins, which keeps the treasure call hidden.
    const int coins = pile ? pile->Count() : 0;
    if (_moment == Moment::Victory && now - _decidedAt >= resultSeconds) _moment = Moment::Treasure;

    // The strip until the fight is decided.
    if (_moment == Moment::Fighting) {
        const Side ours = Ours(), theirs = Theirs();
        if (ourCount) ourCount->text = std::to_string(ours.standing);
        if (theirCount) theirCount->text = std::to_string(theirs.standing);
        // Set without notifying, as the bars only display and nothing should react as if the
        // slider had been moved.
        if (ourBar) ourBar->SetValueWithoutNotify(Fill(ours));
        if (theirBar) theirBar->SetValueWithoutNotify(Fill(theirs));
    }
    SetAlpha(stripGroup.Get(), _moment == Moment::Fighting ? 1.0f : 0.0f);

    // The decided moment pops in and holds.
    const bool decided = _moment == Moment::Victory || _moment == Moment::Defeat;
    // Means something only once the fight is decided; before that _decidedAt is zero or left from
    // an earlier battle, so both uses below check `decided`.
    const float since = static_cast<float>(now - _decidedAt);
    // Full after a sixth of a second: 0.1 s in, alpha is 0.6 and the plate's scale has eased from
    // 1.35 to about 1.17.
    SetAlpha(resultGroup.Get(), decided ? std::min(1.0f, since * 6.0f) : 0.0f);
    if (platform::RectTransform* plate = resultPlate.Get(); plate && decided)
        plate->transform().SetLocalScale(glm::vec3(1.0f + 0.35f * std::exp(-since * 7.0f)));

    // From the win on, beside the moment: the crew takes the pile at once while it shows.
    const bool won = _moment == Moment::Victory || _moment == Moment::Treasure;
    // Goes away as soon as the pile is empty or the raft starts to sink, even while the moment is
    // still Victory.
    const bool callTreasure = won && coins > 0 && raft && !raft->sinking();
    if (callTreasure && treasureCount) treasureCount->text = std::to_string(coins);
    SetAlpha(treasureGroup.Get(), callTreasure ? 1.0f : 0.0f);
    // Must come before PlaceTrail: this turns every dot on, and PlaceTrail then turns off those
    // that do not fit.
    ShowTrail(callTreasure);
    if (callTreasure) PlaceTrail(static_cast<float>(now));
}

void BattleStatusView::ShowTrail(bool show) {
    for (const auto& dot : trail)
        if (dot && dot->activeSelf() != show) dot->SetActive(show);
}

void BattleStatusView::PlaceTrail(float phase) {
    const BattleFlow* flow = battleFlow.Get();
    const EnemyRaftController* raft = flow ? flow->enemyRaft() : nullptr;
    const platform::Component* player = flow ? flow->owner.Get() : nullptr;
    if (!raft || !raft->treasureStack || !player) return;
    glm::vec3 from = player->transform().Position(), to = raft->treasureStack->transform().Position();
    // Both ends are put at one height, so the trail lies level and its length is the distance over
    // the deck.
    from.y = to.y = trailHeight;
    const glm::vec3 span = to - from;
    const float length = glm::length(span);
    // The dots crawl toward the pile, and stop short of it and of the player's feet.
    const float start = 0.8f + std::fmod(phase * 1.5f, trailSpacing);
    int placed = 0;
    for (const auto& dot : trail) {
        if (!dot) continue;
        // The start offset moves at 1.5 m/s and wraps after one spacing. At the wrap each dot
        // drops back to where the one behind it was, so the crawl looks endless. Counting only
        // live dots leaves no gap for a missing one.
        const float along = start + trailSpacing * static_cast<float>(placed++);
        // With 5 m to the pile and the start at 0.8, dots at 0.8, 1.9 and 3.0 show, while 4.1 is
        // past the 4.0 limit and hides. At 1.8 m or less none show.
        const bool on = length > 1e-3f && along < length - 1.0f;
        if (dot->activeSelf() != on) dot->SetActive(on);
        if (on) dot->transform().SetPosition(from + span * (along / length));
    }
}

}  // namespace driftwood::battle
