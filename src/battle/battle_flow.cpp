// The battles of the raft scene: preparing a battle, the approach, the fight's per-frame decision,
// treasure and sinking after a win, the enemy raft sailing off after a loss, the wind-up.
#include "battle/battle_flow.hpp"

#include <string>

#include "battle/combat/attack_controller.hpp"
#include "battle/combat/health_controller.hpp"
#include "battle/enemy_info_handler.hpp"
#include "battle/enemy_raft_controller.hpp"
#include "characters/crew_controller.hpp"
#include "characters/owner_controller.hpp"
#include "core/data_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"
#include "platform/services/analytics_reporter.hpp"
#include "platform/tweens/tweens.hpp"
#include "stacks/grid_controller.hpp"

namespace driftwood::battle {

using platform::Ref;
using platform::Routine;

// Runs one battle as a chain of coroutines: StartBattle launches BattlePreparationProgress, which
// brings the raft in, opens the rail and then asks FightOutcome once a frame. A loss sends the
// raft off and a win goes through EnemyRaftSinkProgress, and both then await StopBattle. The whole
// chain lives in the single handle _battle, so the battle counts as running until the wind-up is
// over. The steps find the enemy through EnemyRaft, and the enemies and treasure they test belong
// to the record shared with the chapter status.
AttackController* AttackOf(platform::Component* fighter) {
    return fighter ? fighter->gameObject().GetComponentInChildren<AttackController>(true) : nullptr;
}

namespace {

void ReportBattleEvent(platform::Engine& engine, const std::string& event) {
    if (auto* analytics = engine.services().analytics) analytics->ReportEvent(event);
}

}  // namespace

// EnemyRaft is held as a plain Component, so the type is recovered here; the result is null when
// no raft is set or it has been destroyed, and callers must test it.
EnemyRaftController* BattleFlow::enemyRaft() const {
    return dynamic_cast<EnemyRaftController*>(EnemyRaft.Get());
}

void BattleFlow::Awake() {
    ResetBattleState();
}

void BattleFlow::Start() {
    // Starting from zero gives the later drift a known origin: with the default waterOffsetValue
    // the first battle ends at 0.5 and the second at 1.0.
    if (waterShader && waterShader->material)
        waterShader->material->SetTextureOffset(SurfaceNoiseProperty, {0, 0});
    _waterOffsetDuration = 4.0f;
}

void BattleFlow::ResetBattleState() {
    isTargetSelected = false;
    if (isBattleMode) isBattleMode->Set(false);
}

void BattleFlow::ButtonStartBattle(EnemyInfoHandler& enemyInfo) {
    StartBattle(enemyInfo.index);
}

void BattleFlow::StartBattle(int mapIndex) {
    // Two battles would share EnemyRaft, the rail and the flags. A refused call returns before
    // touching isTargetSelected or _lastOutcome, so the running battle keeps its state.
    if (_battle.IsRunning()) {
        platform::Log::Warn("A battle is already running; raft {} waits", mapIndex);
        return;
    }
    isTargetSelected = true;
    _lastOutcome = BattleOutcome::None;
    _battle = StartRoutine(BattlePreparationProgress(mapIndex));
}

bool BattleFlow::PlayerOnRaft() const {
    const characters::CrewController* crew = owner ? owner->crewController.Get() : nullptr;
    return crew && crew->IsOnRaft();
}

// Decides from live state and stores nothing, so it can be asked every frame. The win is tested
// before the loss, and None means the fight goes on.
BattleFlow::BattleOutcome BattleFlow::FightOutcome() const {
    const EnemyRaftController* raft = enemyRaft();
    // A missing raft or record counts as no enemies left, so a battle whose raft could not be
    // created ends at the first check instead of polling forever.
    const bool enemiesLeft = raft && raft->data && !raft->data->crewData.empty();
    // The raft is marked beaten (and saved) the moment its last enemy dies, so a fight whose enemies
    // are all dead is won, even in the frame in which the player's side has just run out.
    if (!enemiesLeft) return BattleOutcome::Won;
    const auto* health = owner ? owner->gameObject().GetComponentInChildren<HealthController>(true) : nullptr;
    // The HealthController on the owner or a child takes precedence, then the owner's own health;
    // without an owner the value is 0, which counts as a loss.
    const int playerHealth = health ? health->health.Value() : (owner ? owner->health.Value() : 0);
    // An empty crew list loses the battle only while the player stands on the raft. With 30 health
    // and no crew he may fight on while off it, and the fight is lost once he is back aboard.
    const bool noCrew = !dataManager || dataManager->crew.list.empty();
    if (playerHealth < 1 || (noCrew && PlayerOnRaft())) return BattleOutcome::Lost;
    return BattleOutcome::None;
}

Routine BattleFlow::BattlePreparationProgress(int mapIndex) {
    co_await platform::Wait(0.8);

    if (battleStartedEvent) battleStartedEvent->Raise();
    core::ChapterStatus* status = dataManager ? &dataManager->chapterStatus : nullptr;
    // The shared_ptr is copied, not the record, so the fight changes the chapter's own data. With
    // five records the indices 0 to 4 pass; any other index leaves null and Init is skipped.
    std::shared_ptr<core::EnemyRaftData> record =
        status && mapIndex >= 0 && mapIndex < static_cast<int>(status->enemyRaftData.size())
            ? status->enemyRaftData[static_cast<std::size_t>(mapIndex)]
            : nullptr;
    platform::GameObject* raftObject = engine().Instantiate(EnemyRaftController::TemplateName);
    auto* raft = raftObject ? raftObject->GetComponent<EnemyRaftController>() : nullptr;
    EnemyRaft = raft;
    if (raft) {
        raft->index = mapIndex;
        raft->dataManager = dataManager;
        raft->battleMap = battleMap;
        if (record) raft->Init(record);
    } else {
        platform::Log::Error("Missing enemy raft template \"{}\"", EnemyRaftController::TemplateName);
    }
    // Read before the increment, so a counter at 7 reports battle_start_7 and stands at 8 for the
    // next battle.
    const int id = battleID ? battleID->Value() : 0;
    ReportBattleEvent(engine(), "battle_start_" + std::to_string(id));
    if (battleID) battleID->Add(1);
    if (waterShader && waterShader->material) {
        // The drift is added to the current offset, so the water carries on from where the
        // previous battle left it instead of jumping back.
        const glm::vec2 from = waterShader->material->GetTextureOffset(SurfaceNoiseProperty);
        platform::Tweens::TextureOffset(*waterShader, SurfaceNoiseProperty, from + waterOffsetValue,
                                        _waterOffsetDuration);
    }
    if (isBattleMode) isBattleMode->Set(true);
    if (battleSequenceCamera) battleSequenceCamera->SetActive(true);
    OrderCrewToBattle();
    if (auto* attack = AttackOf(owner.Get())) attack->StartAttackProgress();
    if (raft && enemyRaftSpawnPoint)
        raft->transform().SetPosition(enemyRaftSpawnPoint->transform().Position());
    co_await platform::Wait(WaitBeforeMove);

    if (raft && enemyRaftParkPoint)
        platform::Tweens::Move(raft->transform(), enemyRaftParkPoint->transform().Position(),
                               EnemyShipMoveDuration);
    // The move and this wait start together: the raft slides for 2.0 s and the wait lasts 2.2 s,
    // leaving 0.2 s at rest. Lengthening EnemyShipMoveDuration alone past 2.2 would start the
    // fight with the raft still moving. With the earlier 0.8 s and 1.0 s the fight opens about 4 s
    // after StartBattle.
    co_await platform::Wait(WaitAfterMove + WaitBeforeFightStared);

    if (battleSequenceCamera) battleSequenceCamera->SetActive(false);
    // Looked up again because the raft may have gone during the wait; the local pointer would not
    // show that.
    if (auto* live = enemyRaft()) live->StartBattle();
    if (boatLeftCollider) boatLeftCollider->SetActive(false);
    co_await platform::NextFrame();

    for (;;) {
        const BattleOutcome outcome = FightOutcome();
        if (outcome == BattleOutcome::Lost) {
            ReportBattleEvent(engine(), "battle_lose");
            // Set before the wind-up, so lastBattleOutcome() already gives the result while
            // battleRunning() is still true.
            _lastOutcome = outcome;
            // Not awaited: the raft leaves on its own timers while StopBattle winds up the
            // player's side.
            EnemyRaftRunProgress();
            co_await StopBattle();
            co_return;
        }
        if (outcome == BattleOutcome::Won) {
            ReportBattleEvent(engine(), "battle_win");
            _lastOutcome = outcome;
            // Awaited, so the rail stays down and the attacks keep running until the treasure is
            // collected and everybody is back.
            co_await EnemyRaftSinkProgress();
            co_await StopBattle();
            co_return;
        }
        co_await platform::NextFrame();
    }
}

bool BattleFlow::AllHomeAboard() const {
    if (!PlayerOnRaft()) return false;
    if (!dataManager) return true;
    for (const auto& record : dataManager->crew.list) {
        // A crew member without a live view is skipped, or one who is gone would hold up the
        // sinking forever.
        const characters::CrewController* crew = record ? record->crewData.view.Get() : nullptr;
        if (crew && !crew->IsOnRaft()) return false;
    }
    return true;
}

Routine BattleFlow::EnemyRaftSinkProgress() {
    // The Ref is captured by value and tests false once the raft is destroyed, which ends the wait
    // below instead of reading a dead object.
    Ref<EnemyRaftController> alive(enemyRaft());
    // The raft shares its record, so the treasure is read through the live raft only.
    co_await platform::Until(
        [alive] { return !alive || !alive->data || alive->data->treasure.itemData.empty(); });
    SendCrewHome();
    // The raft is sunk after the player and the living crew are aboard their own, so nobody is
    // left standing on it.
    co_await platform::Until([this] { return AllHomeAboard(); });
    if (auto* live = enemyRaft()) live->SinkTheShip();
}

void BattleFlow::EnemyRaftRunProgress() {
    EnemyRaftController* raft = enemyRaft();
    if (raft) {
        raft->StopBattle();
        Ref<EnemyRaftController> leaving(raft);
        Ref<platform::GameObject> spawn = enemyRaftSpawnPoint;
        platform::Tweens::DelayedCall(engine(), 2.0, [leaving, spawn] {
            if (!leaving) return;
            // Without a spawn point the target is the raft's own position: it stays put for the 2
            // s tween and is then destroyed as usual.
            const glm::vec3 to = spawn ? spawn->transform().Position() : leaving->transform().Position();
            platform::GameObject* object = &leaving->gameObject();
            platform::Tweens::Move(leaving->transform(), to, 2.0f).OnComplete([object] {
                object->engine().Destroy(object);
            });
        }).SetLink(raft->gameObject());
    }
    // Outside the raft check, so the crew are recalled even when there is no raft to send away.
    SendCrewHome();
}

// Clear means more than 0.7 beyond the rail along x: with the rail at -2.0 a fighter must stand
// past -1.3. A missing rail or fighter counts as clear.
bool BattleFlow::FightersClearOfRail() const {
    if (!boatLeftCollider) return true;
    const float railX = boatLeftCollider->transform().Position().x;
    auto clear = [railX](const platform::Component* fighter) {
        return !fighter || fighter->transform().Position().x > railX + kRailClearance;
    };
    if (!clear(owner.Get())) return false;
    if (dataManager)
        for (const auto& record : dataManager->crew.list)
            if (record && !clear(record->crewData.view.Get())) return false;
    return true;
}

Routine BattleFlow::StopBattle() {
    isTargetSelected = false;
    // The rail comes back only once nobody stands in its way: one that pops up under a fighter at
    // the deck's edge would push him out into the sea, on the wrong side of it.
    const double railWaitUntil = engine().time().time + kRailWaitSeconds;
    // The deadline keeps a fighter stuck at the edge from blocking the wind-up: after 8 s the rail
    // returns regardless.
    co_await platform::Until(
        [this, railWaitUntil] { return FightersClearOfRail() || engine().time().time >= railWaitUntil; });
    if (boatLeftCollider) boatLeftCollider->SetActive(true);
    if (auto* attack = AttackOf(owner.Get())) attack->StopProgress();
    StopCrewAttacks();
    co_await platform::Wait(3.0);
    // Raised before isBattleMode is cleared, so a listener that reads the flag during the event
    // still sees battle mode on.
    if (battleEndEvent) battleEndEvent->Raise();
    if (isBattleMode) isBattleMode->Set(false);
    co_await platform::Wait(1.0);
    StartCrewFarming();
}

}  // namespace driftwood::battle
