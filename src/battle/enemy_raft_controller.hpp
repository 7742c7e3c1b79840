// EnemyRaftController: the enemy raft of one battle ("Raft/EnemyRaft"). Built from the chapter
// status's own raft record, it places one "EnemyCrew" fighter (with its "HealthBar") per enemy at
// its spawn points, starts and recalls them, counts their deaths (a dead enemy leaves the record,
// so a raft that survives a lost battle is weaker the next time), opens its treasure pile once the
// last enemy is dead, and sinks after a won battle.
#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "core/enemy_crew_source.hpp"
#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/signals/channel.hpp"
#include "platform/signals/subscription.hpp"

namespace driftwood::core {
class DataManager;
struct EnemyCrewData;
struct EnemyRaftData;
}  // namespace driftwood::core
namespace driftwood::platform {
class Collider;
class ParticleSystem;
}  // namespace driftwood::platform
namespace driftwood::stacks {
class FreeStackController;
}

namespace driftwood::battle {

class BattleMapController;

class EnemyRaftController : public platform::Component, public core::EnemyCrewSource {
  public:
    static constexpr const char* TemplateName = "Raft/EnemyRaft";
    static constexpr const char* EnemyCrewTemplate = "EnemyCrew";
    static constexpr const char* HealthBarTemplate = "HealthBar";

    int index = 0;
    core::EnemyRaftData* data = nullptr;
    std::vector<platform::Ref<platform::GameObject>> crewSpawnPoints;
    platform::Ref<stacks::FreeStackController> treasureStack;
    platform::Ref<platform::Collider> treasureCollider;
    const core::DataManager* dataManager = nullptr;
    // The chapter map that marks this raft beaten (set by the battle flow that brings it).
    platform::Ref<BattleMapController> battleMap;
    platform::SignalChannel* sinkEvent = nullptr;
    platform::SignalChannel* wholeCrewDied = nullptr;
    // The map-opened channel: a raft still sinking then goes at once.
    platform::SignalChannel* openBattleMapEvent = nullptr;
    platform::Ref<platform::ParticleSystem> smokeParticle;
    float sinkDuration = 3.0f;
    // Front fill of the enemies' health bars (theirs read red against our green).
    std::optional<glm::vec4> healthBarColour;

    void Awake() override;
    // Shares the record with the chapter status: a chapter completed by this raft's last enemy
    // empties the status's list while the raft still sinks and its treasure is collected.
    void Init(std::shared_ptr<core::EnemyRaftData> record);
    void StartBattle();
    void StopBattle();
    void OnEnemyCrewDied(core::EnemyCrewData& crewData);
    void SinkTheShip();
    void MapOpened();

    bool sinking() const { return _sinking; }
    std::vector<platform::GameObject*> EnemyCrewObjects() const override;
    // The rotation the raft tilts to as it sinks, from its local rotation now.
    static glm::quat SinkRotation(glm::quat localRotation);

  private:
    bool _sinking = false;
    std::shared_ptr<core::EnemyRaftData> _record;
    platform::Subscription _mapOpened;
};

}  // namespace driftwood::battle
