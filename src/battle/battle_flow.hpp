// BattleFlow: the raft scene's battles. Prepares a battle against a chosen map raft, brings the
// enemy raft in, places the hired crew on the battle grid, decides the fight each frame, collects
// the treasure and sinks the raft after a win or lets it sail off after a loss, and winds up.
// Lives on the scene root beside the game manager; the raft scene sets its fields.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/rendering/mesh_renderer.hpp"
#include "platform/routines/routine.hpp"
#include "platform/signals/channel.hpp"
#include "platform/signals/shared_values.hpp"

namespace driftwood::core {
class DataManager;
}
namespace driftwood::stacks {
class GridController;
}
namespace driftwood::characters {
class OwnerController;
}
namespace driftwood::economy {
class BotCrewController;
}

namespace driftwood::battle {

class AttackController;
class BattleMapController;
class EnemyInfoHandler;
class EnemyRaftController;

// The attack loop of a fighter (the player, a bot): on its object or a child; null when none.
AttackController* AttackOf(platform::Component* fighter);

class BattleFlow : public platform::Component {
  public:
    static constexpr float EnemyShipMoveDuration = 2.0f;
    static constexpr float WaitBeforeMove = 1.0f;
    static constexpr float WaitAfterMove = 2.0f;
    static constexpr float WaitBeforeFightStared = 0.2f;
    static constexpr const char* SurfaceNoiseProperty = "_SurfaceNoise";

    // Scene set-up fills these before the object wakes (the wiring an editor would do).
    platform::Ref<platform::MeshRenderer> waterShader;
    core::DataManager* dataManager = nullptr;
    platform::Ref<stacks::GridController> battleGrid;
    platform::Ref<platform::GameObject> battleStackPoint;
    platform::Ref<platform::GameObject> enemyRaftParkPoint;
    platform::Ref<platform::GameObject> enemyRaftSpawnPoint;
    platform::Ref<platform::GameObject> boatLeftCollider;
    platform::Ref<characters::OwnerController> owner;
    // The chapter map, handed to each enemy raft brought in.
    platform::Ref<BattleMapController> battleMap;
    platform::SharedInt* battleID = nullptr;
    platform::SignalChannel* battleStartedEvent = nullptr;
    platform::SignalChannel* battleEndEvent = nullptr;
    platform::Ref<platform::GameObject> battleSequenceCamera;
    platform::Ref<platform::Component> EnemyRaft;  // the running battle's enemy raft
    bool isTargetSelected = false;
    platform::SharedBool* isBattleMode = nullptr;
    glm::vec2 waterOffsetValue{0.0f, 0.5f};

    // How the last battle ended (None while one runs or before the first).
    enum class BattleOutcome { None, Won, Lost };

    void Awake() override;
    void Start() override;

    // Starts the battle against the map raft that `enemyInfo` stands for.
    void ButtonStartBattle(EnemyInfoHandler& enemyInfo);
    // The same by map index (0..4); the chapter status must hold that raft.
    void StartBattle(int mapIndex);
    // The lost-battle path: the enemy raft recalls its crew and sails off; the crew go home.
    void EnemyRaftRunProgress();
    EnemyRaftController* enemyRaft() const;
    bool battleRunning() const { return _battle.IsRunning(); }
    BattleOutcome lastBattleOutcome() const { return _lastOutcome; }

  private:
    // A new scene has no battle, whatever the run's shared values still say (a scene left mid-battle).
    void ResetBattleState();
    platform::Routine BattlePreparationProgress(int mapIndex);
    platform::Routine CrewBattlePositionProgress(platform::Ref<economy::BotCrewController> botCrew,
                                                 int index);
    platform::Routine EnemyRaftSinkProgress();
    platform::Routine StopBattle();
    // The per-frame decision of a running fight.
    BattleOutcome FightOutcome() const;
    bool PlayerOnRaft() const;
    bool AllHomeAboard() const;
    static constexpr float kRailClearance = 0.7f;
    static constexpr double kRailWaitSeconds = 8.0;
    bool FightersClearOfRail() const;
    // Orders to the hired crew (battle_flow_crew.cpp).
    void OrderCrewToBattle();
    void SendCrewHome();
    void StopCrewAttacks();
    void StartCrewFarming();
    platform::RoutineHandle _battle;
    BattleOutcome _lastOutcome = BattleOutcome::None;
    float _waterOffsetDuration = 0.0f;
};

}  // namespace driftwood::battle
