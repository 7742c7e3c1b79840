// An enemy fighter's choices: whom to chase, how far, and home again.
#include "battle/enemy_crew_controller.hpp"

#include <algorithm>
#include <limits>

#include "battle/battle_flow.hpp"
#include "battle/combat/attack_controller.hpp"
#include "battle/enemy_raft_controller.hpp"
#include "characters/crew_controller.hpp"
#include "characters/weapon_holder.hpp"
#include "core/data_manager.hpp"
#include "core/enemy_crew_data.hpp"
#include "economy/weapon_controller.hpp"
#include "platform/engine/engine.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/routines/routine.hpp"

namespace driftwood::battle {

namespace {

// Drops height, so distances and headings built from it ignore how high the fighter stands above
// or below its goal.
glm::vec3 Flat(glm::vec3 v) {
    return {v.x, 0.0f, v.z};
}

// A near-zero vector gives zero instead of being divided by its length, which would put NaN into
// the steering direction. An offset of (3, 0, 4) has length 5 and gives (0.6, 0, 0.8).
glm::vec3 UnitOrZero(glm::vec3 v) {
    const float length = glm::length(v);
    return length < 0.00001f ? glm::vec3(0.0f) : v / length;
}

}  // namespace

// Needs dataManager set beforehand, because BonusLevel is read here once and stored as a constant:
// a later change of chapter does not reach this enemy.
void EnemyCrewController::Init(core::EnemyCrewData& record, platform::Transform& spawnPoint) {
    data = &record;
    record.view = this;
    _spawnPoint = &spawnPoint.gameObject();
    if (!weaponController) {
        for (auto* component : gameObject().GetComponentsInChildren<platform::Component>(true))
            if (dynamic_cast<characters::WeaponHolder*>(component)) {
                weaponController = component;
                break;
            }
    }
    // The enemies' own bonus tables are read at the chapter's row: later chapters hit harder, and
    // past the tables' end the last row holds.
    if (auto* weapon = dynamic_cast<economy::WeaponController*>(weaponController.Get())) {
        const platform::IntRef row = platform::IntRef::Constant(BonusLevel());
        weapon->swordUpgradeIndex = row;
        weapon->shieldUpgradeIndex = row;
        weapon->helmetUpgradeIndex = row;
    }
    // Cast separately from the bonus rows above: a holder that is not a WeaponController still
    // gets its weapon and models.
    if (auto* weapon = dynamic_cast<characters::WeaponHolder*>(weaponController.Get()))
        weapon->Init(record.weapon, SwordTemplate, ShieldTemplate, HelmetTemplate);
}

// Chapter 1 gives row 0 and chapter 3 gives row 2. The clamp keeps a chapter number of 0 from
// giving -1, and without a data manager the row is 0.
int EnemyCrewController::BonusLevel() const {
    return dataManager ? std::max(0, dataManager->chapterStatus.chapterNumber - 1) : 0;
}

void EnemyCrewController::SetDirection(glm::vec3 direction) {
    if (_listening) _direction = direction;
}

// Direction() returns the stored vector whether or not the fighter is listening, so it is zeroed
// here; otherwise the movement component would go on reading the last heading.
void EnemyCrewController::StopListen() {
    ClearDirection();
    _listening = false;
}

void EnemyCrewController::StartBattleCoroutine() {
    if (_dead) return;
    if (attackController) attackController->StartAttackProgress();
    if (battleCollider) battleCollider->SetEnabled(true);
    _listening = true;
    StartRoutine(BattleProgress());
}

// The routines are stopped before the walk home starts, so that the battle loop cannot steer
// toward a target at the same time. A dead enemy gets no new routine.
void EnemyCrewController::BackToSpawnPoint() {
    if (attackController) attackController->StopProgress();
    StopAllRoutines();
    if (_dead) return;
    StartRoutine(MoveToSpawnProgress());
}

bool EnemyCrewController::HasAttackTarget() const {
    return attackController && attackController->Target() != nullptr;
}

// As long as the crew list holds anyone, the player is not considered, even if all hired crew are
// dead or out of range; the result is then null. ChaseRange is inclusive, measured with height,
// and does not apply to the player.
characters::CrewController* EnemyCrewController::ChooseTarget() const {
    if (!dataManager) return nullptr;
    const glm::vec3 here = transform().Position();
    if (!dataManager->crew.list.empty()) {
        characters::CrewController* best = nullptr;
        float bestDistance = std::numeric_limits<float>::max();
        for (const auto& bot : dataManager->crew.list) {
            characters::CrewController* crew = bot ? bot->crewData.view.Get() : nullptr;
            if (!crew || crew->IsDeath) continue;
            const float distance = glm::distance(crew->transform().Position(), here);
            if (distance > ChaseRange) continue;
            // Strictly nearer only: at equal distances the earlier hire stays chosen.
            if (distance < bestDistance) {
                best = crew;
                bestDistance = distance;
            }
        }
        return best;
    }
    characters::CrewController* player = dataManager->playerCrewData.view.Get();
    return player && !player->IsDeath ? player : nullptr;
}

// Gives the fighters 2.5 s before the first choice, then chooses again after each chase. Both
// paths through the loop wait 0.5 s, so it cannot spin within one frame when there is no target or
// the chase ends at once.
platform::Routine EnemyCrewController::BattleProgress() {
    co_await platform::Wait(2.0);
    co_await platform::Wait(0.5);
    for (;;) {
        platform::Ref<characters::CrewController> target = ChooseTarget();
        if (!target) {
            co_await platform::Wait(0.5);
            continue;
        }
        co_await MoveToTargetProgress(target);
        if (!_onRaft) co_await MoveToSpawnProgress();
        co_await platform::Wait(0.5);
    }
}

// Ends when the target is gone, the attack loop has a target, the fighter is off its raft, or it
// is close enough. Closeness is tested on the distance of the previous pass: at 0.9 m it still
// steers for one more frame, then stops. The initial -1 means nothing has been measured yet.
platform::Routine EnemyCrewController::MoveToTargetProgress(
    platform::Ref<characters::CrewController> target) {
    float previous = -1.0f;
    for (;;) {
        if (previous >= 0.0f && previous <= StoppingDistance) break;
        if (!target) break;
        const glm::vec3 toTarget = Flat(target->transform().Position() - transform().Position());
        previous = glm::length(toTarget);
        if (HasAttackTarget() || !_onRaft) break;
        SetDirection(UnitOrZero(toTarget));
        co_await platform::NextFrame();
    }
    ClearDirection();
}

// Same scheme as the chase, but neither an attack target nor leaving the raft interrupts it, since
// it is the way back onto the raft.
platform::Routine EnemyCrewController::MoveToSpawnProgress() {
    float previous = -1.0f;
    for (;;) {
        if (previous >= 0.0f && previous <= HomeDistance) break;
        if (!_spawnPoint) break;
        const glm::vec3 home = Flat(_spawnPoint->transform().Position() - transform().Position());
        previous = glm::length(home);
        SetDirection(UnitOrZero(home));
        co_await platform::NextFrame();
    }
    ClearDirection();
}

void EnemyCrewController::OnDeath() {
    // The object lives on for 2 s after death, so a repeated notification can still arrive; the
    // flag keeps the raft from being told twice and blocks new battle routines.
    if (_dead) return;
    _dead = true;
    if (!deathParticle.empty()) {
        if (platform::GameObject* particles = engine().Instantiate(deathParticle)) {
            platform::GameObject* at = particleSpawnPoint ? particleSpawnPoint.Get() : &gameObject();
            particles->transform().SetPosition(at->transform().Position());
            // The particles have their own lifetime of 3 s, one second longer than the body's.
            engine().Destroy(particles, 3.0);
        }
    }
    if (battleCollider) battleCollider->SetEnabled(false);
    ClearDirection();
    StopListen();
    StopAllRoutines();
    if (EnemyRaftController* ship = raft.Get(); ship && data) ship->OnEnemyCrewDied(*data);
    engine().Destroy(&gameObject(), 2.0);
}

// The flag starts false, so until this trigger first fires a chase ends on its first pass and the
// battle loop sends the fighter to its spawn point.
void EnemyCrewController::OnTriggerEnter(platform::Collider& other) {
    if (other.gameObject().CompareTag(RaftSpaceTag)) _onRaft = true;
}

void EnemyCrewController::OnTriggerExit(platform::Collider& other) {
    if (other.gameObject().CompareTag(RaftSpaceTag)) _onRaft = false;
}

}  // namespace driftwood::battle
