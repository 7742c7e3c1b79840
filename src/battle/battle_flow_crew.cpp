// The battle's orders to the hired crew: to their places on the battle grid and into the fight,
// home again, and back to farming.
#include "battle/battle_flow.hpp"
#include "battle/combat/attack_controller.hpp"
#include "core/data_manager.hpp"
#include "economy/bot_crew_controller.hpp"
#include "platform/objects/game_object.hpp"
#include "stacks/grid_controller.hpp"

namespace driftwood::battle {

using platform::Ref;
using platform::Routine;

namespace {

// Every hired bot alive in the scene, in hiring order.
std::vector<Ref<economy::BotCrewController>> BattleBots(const core::DataManager* data) {
    std::vector<Ref<economy::BotCrewController>> bots;
    if (!data) return bots;
    // Gone bots are skipped and leave no gap: if the second of three has no view, the third gets
    // index 1 and so the second place on the grid.
    for (const auto& record : data->crew.list)
        if (record && record->view) bots.emplace_back(record->view);
    return bots;
}

}  // namespace

void BattleFlow::OrderCrewToBattle() {
    const auto bots = BattleBots(dataManager);
    for (std::size_t i = 0; i < bots.size(); ++i) {
        // One routine per bot, so they walk to their places at the same time. The attack loop
        // starts right away, without waiting for arrival.
        StartRoutine(CrewBattlePositionProgress(bots[i], static_cast<int>(i)));
        if (auto* attack = AttackOf(bots[i].Get())) attack->StartAttackProgress();
    }
}

Routine BattleFlow::CrewBattlePositionProgress(Ref<economy::BotCrewController> botCrew, int index) {
    if (!botCrew) co_return;
    // Ends what the bot was doing, so old routines do not compete with the walk. This routine was
    // started on BattleFlow, not on the bot, and so carries on.
    botCrew->StopAllRoutines();
    glm::vec3 place = botCrew->transform().Position();
    // The grid position is local to battleStackPoint and is turned into a world position; without
    // either one the bot keeps its present place.
    if (battleGrid && battleStackPoint)
        place = battleStackPoint->transform().TransformPoint(battleGrid->GetPosition(index));
    co_await botCrew->MoveToPositionProgress(place, 0.2f);
    co_await platform::Wait(0.5);
    // The bot may have been destroyed during the waits, so the Ref is tested again before each
    // further use.
    if (!botCrew) co_return;
    if (battleStackPoint) botCrew->transform().SetRotation(battleStackPoint->transform().Rotation());
    co_await platform::Wait(1.0);
    if (botCrew) botCrew->StartBattleProgress();
}

void BattleFlow::SendCrewHome() {
    for (auto& bot : BattleBots(dataManager)) {
        // Stopped first, so that leftover battle routines do not pull against the way home.
        bot->StopAllRoutines();
        bot->BackToSpawnPoint();
    }
}

void BattleFlow::StopCrewAttacks() {
    for (auto& bot : BattleBots(dataManager))
        if (auto* attack = AttackOf(bot.Get())) attack->StopProgress();
}

void BattleFlow::StartCrewFarming() {
    for (auto& bot : BattleBots(dataManager)) bot->StartFarming();
}

}  // namespace driftwood::battle
