// EnemyCrewController: a fighter of the enemy raft. It waits at its spawn point, walks toward the
// nearest living hired crew member within 10 m (or the player once no crew is hired), stops as
// soon as its attack loop has a target, walks back home whenever it finds itself off its raft,
// and reports its death to the enemy raft of the battle.
//
// Contract:
// - Init(data, spawnPoint) right after the enemy is created under that spawn point; the weapon
//   shows the enemy models ("Sword", "EnemyShield", "EnemyHelmet") and takes its bonuses from the
//   enemies' own tables, at the row of the current chapter (BonusLevel).
// - StartBattleCoroutine / BackToSpawnPoint are the enemy raft's; OnDeath is the death listener.
// - It steers only through IInput (the movement component reads Direction).
#pragma once
#include <glm/glm.hpp>

#include "characters/i_input.hpp"
#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"

namespace driftwood::core {
class DataManager;
struct EnemyCrewData;
}  // namespace driftwood::core
namespace driftwood::characters {
class CrewController;
}
namespace driftwood::platform {
class Routine;
class Collider;
class Transform;
}  // namespace driftwood::platform

namespace driftwood::battle {

class AttackController;
class EnemyRaftController;
class DeathController;
class HealthController;

class EnemyCrewController : public platform::Component, public characters::IInput {
  public:
    static constexpr const char* RaftSpaceTag = "EnemyRaftSpace";
    static constexpr const char* SwordTemplate = "Sword";
    static constexpr const char* ShieldTemplate = "EnemyShield";
    static constexpr const char* HelmetTemplate = "EnemyHelmet";
    // Hired crew farther than this are not chased.
    static constexpr float ChaseRange = 10.0f;
    static constexpr float StoppingDistance = 1.0f;
    static constexpr float HomeDistance = 0.5f;

    core::EnemyCrewData* data = nullptr;
    // Template of the particles left where the enemy dies; empty: none.
    std::string deathParticle;
    platform::Ref<platform::GameObject> particleSpawnPoint;
    platform::Ref<HealthController> healthController;
    platform::Ref<DeathController> deathController;
    // The body collider the player's side finds (tagged for them); on only while the enemy fights.
    platform::Ref<platform::Collider> battleCollider;
    // A component implementing characters::WeaponHolder; found among the children when empty.
    platform::Ref<platform::Component> weaponController;
    platform::Ref<AttackController> attackController;
    const core::DataManager* dataManager = nullptr;
    // The raft that brought it (set by the raft): told when this one dies.
    platform::Ref<EnemyRaftController> raft;

    void Init(core::EnemyCrewData& record, platform::Transform& spawnPoint);
    void StartBattleCoroutine();
    void BackToSpawnPoint();
    void OnDeath();

    glm::vec3 Direction() const override { return _direction; }
    void SetDirection(glm::vec3 direction) override;
    void ClearDirection() override { _direction = glm::vec3(0.0f); }
    void StartListen() override { _listening = true; }
    void StopListen() override;

    bool IsOnRaft() const { return _onRaft; }
    bool IsListening() const { return _listening; }
    bool IsDead() const { return _dead; }
    // The row of the enemies' bonus tables this enemy fights with: the chapter number less one.
    int BonusLevel() const;
    // The hired crew member (or the player) this enemy would go for now; null when none.
    characters::CrewController* ChooseTarget() const;

    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

  private:
    platform::Routine BattleProgress();
    platform::Routine MoveToTargetProgress(platform::Ref<characters::CrewController> target);
    platform::Routine MoveToSpawnProgress();
    bool HasAttackTarget() const;

    platform::Ref<platform::GameObject> _spawnPoint;
    glm::vec3 _direction{0.0f};
    bool _listening = false;
    bool _onRaft = false;
    bool _dead = false;
};

}  // namespace driftwood::battle
