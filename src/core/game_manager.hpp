// GameManager: the raft scene's root controller. It wakes first, builds the world from the
// saved state, binds the ground gold, offers interstitials between battles with a countdown,
// opens the publisher's settings, and saves whenever the app pauses or the scene ends.
// Reached from everywhere as GameManager::Instance while its scene lives.
#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/rendering/mesh_renderer.hpp"
#include "platform/routines/routine.hpp"
#include "platform/signals/channel.hpp"
#include "platform/signals/designer_list.hpp"
#include "platform/signals/shared_values.hpp"

namespace driftwood::stacks {
class StackController;
class GridController;
}  // namespace driftwood::stacks
namespace driftwood::characters {
class OwnerController;
}
namespace driftwood::publisher {
class AdsInfoView;
}
namespace driftwood::battle {
class AttackController;
class EnemyInfoHandler;
class EnemyRaftController;
}  // namespace driftwood::battle
namespace driftwood::economy {
class BotCrewController;
}

namespace driftwood::core {

class DataManager;

// The attack loop of a fighter (the player, a bot): on its object or a child; null when none.
battle::AttackController* AttackOf(platform::Component* fighter);

class GameManager : public platform::Component {
  public:
    static GameManager* Instance;

    static constexpr float EnemyShipMoveDuration = 2.0f;
    static constexpr float WaitBeforeMove = 1.0f;
    static constexpr float WaitAfterMove = 2.0f;
    static constexpr float WaitBeforeFightStared = 0.2f;
    static constexpr const char* SurfaceNoiseProperty = "_SurfaceNoise";

    // Scene set-up fills these before the object wakes (the wiring an editor would do).
    platform::Ref<platform::MeshRenderer> waterShader;
    std::unique_ptr<DataManager> dataManager;  // the run's world-state asset, owned for the scene
    platform::Ref<publisher::AdsInfoView> adsInfoView;
    platform::Ref<stacks::GridController> battleGrid;
    platform::Ref<platform::GameObject> battleStackPoint;
    platform::Ref<platform::GameObject> enemyRaftParkPoint;
    platform::Ref<platform::GameObject> enemyRaftSpawnPoint;
    platform::Ref<platform::GameObject> boatLeftCollider;
    platform::Ref<stacks::StackController> groundStack;
    platform::Ref<characters::OwnerController> owner;
    platform::SharedFloat* crewHrSpawnInterval = nullptr;
    const platform::IntList* crewPricingValueList = nullptr;
    platform::SharedInt* battleID = nullptr;
    platform::SignalChannel* battleStartedEvent = nullptr;
    platform::SignalChannel* battleEndEvent = nullptr;
    platform::Ref<platform::GameObject> battleSequenceCamera;
    std::vector<platform::Ref<platform::GameObject>> crewSpawnPoints;
    platform::Ref<platform::Component> EnemyRaft;  // the running battle's enemy raft
    std::vector<platform::Ref<platform::GameObject>> slots;
    bool isTargetSelected = false;
    platform::SharedBool* isBattleMode = nullptr;
    glm::vec2 waterOffsetValue{0.0f, 0.5f};

    GameManager();
    ~GameManager() override;

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    void Save();
    void ButtonSettings();

    // ---- Battles (game_manager_battle.cpp) ----

    // How the last battle ended (None while one runs or before the first).
    enum class BattleOutcome { None, Won, Lost };

    // Starts the battle against the map raft that `enemyInfo` stands for.
    void ButtonStartBattle(battle::EnemyInfoHandler& enemyInfo);
    // The same by map index (0..4); the chapter status must hold that raft.
    void StartBattle(int mapIndex);
    // The lost-battle path: the enemy raft recalls its crew and sails off; the crew go home.
    void EnemyRaftRunProgress();
    battle::EnemyRaftController* enemyRaft() const;
    bool battleRunning() const { return _battle.IsRunning(); }
    BattleOutcome lastBattleOutcome() const { return _lastOutcome; }

    float waterOffsetDuration() const { return _waterOffsetDuration; }
    int saveCount() const { return _saveCount; }

  private:
    platform::Routine InterstitialProgress();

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
    // Orders to the hired crew (game_manager_battle_crew.cpp).
    void OrderCrewToBattle();
    void SendCrewHome();
    void StopCrewAttacks();
    void StartCrewFarming();
    platform::RoutineHandle _battle;
    BattleOutcome _lastOutcome = BattleOutcome::None;
    float _waterOffsetDuration = 0.0f;
    int _saveCount = 0;
};

}  // namespace driftwood::core
