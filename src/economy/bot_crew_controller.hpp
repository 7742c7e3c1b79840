// BotCrewController: a hired crew member that works on its own. In peace it farms: fetches a
// weapon from the workshop when one waits for it, picks a client order at a random store, walks to
// a factory of one of the ordered goods, waits there for a full bag and walks back to the store.
// In battle it closes on the nearest enemy once a second and lets its attack loop fight. It steers
// only through its IInput direction, which the shared movement component turns into motion.
//
// Contract:
// - Init(record) is called by the world builder right after the bot is made; the record lives in
//   the crew list of the world state until the bot dies.
// - StartFarming stops the bot's own routines first; StartBattleProgress and BackToSpawnPoint
//   expect the caller to have stopped them. Walks that other components run on the bot (hiring,
//   battle flow) belong to them and are not stopped by the bot's own stop.
// - A walk that stops getting closer steps aside (alternately left and right), counts a point within
//   kCloseEnough as reached once stuck, and gives up after kMaxSidesteps; farming then chooses again.
// - A bag holding nothing a ship at any counter still wants is dropped into the trash bin before
//   the next trip (a full bag of unwanted goods would otherwise never be topped up or emptied).
// - OnDeath is its death notification's listener: the record leaves the crew list at once, the
//   body goes 2 s later.
// - In battle the enemies are those of the raft `enemyCrew` names (a core::EnemyCrewSource).
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "characters/i_input.hpp"
#include "core/bot_crew_data.hpp"
#include "core/record_view.hpp"
#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"

namespace driftwood::core {
class DataManager;
class EnemyCrewSource;
}  // namespace driftwood::core
namespace driftwood::characters {
class CrewController;
}
namespace driftwood::stacks {
class TrashBinController;
}
namespace driftwood::battle {
class AttackController;
}
namespace driftwood::platform {
class Routine;
class GameObject;
class Transform;
}  // namespace driftwood::platform

namespace driftwood::economy {

class StoreController;

class BotCrewController : public platform::Component,
                          public characters::IInput,
                          public core::RecordView<core::BotCrewData> {
  public:
    static constexpr float kArrivalOffset = 0.2f;
    static constexpr float kNearEnough = 0.00001f;
    // Getting unstuck on a walk (see MoveToPositionProgress).
    static constexpr float kProgressStep = 0.1f;
    static constexpr double kStuckSeconds = 1.0;
    static constexpr float kCloseEnough = 0.8f;
    static constexpr double kSidestepSeconds = 0.4;
    static constexpr int kMaxSidesteps = 6;

    core::BotCrewData* data = nullptr;
    platform::Ref<characters::CrewController> crew;
    platform::Ref<battle::AttackController> attackController;
    // The world state, set by the template (the scene's).
    core::DataManager* dataManager = nullptr;
    // The running battle's enemy raft, asked once a second in battle; none: no enemies to fight.
    std::function<const core::EnemyCrewSource*()> enemyCrew;
    platform::Ref<platform::GameObject> battleCollider;
    platform::Ref<platform::GameObject> particleSpawnPoint;
    // Where a bag of goods nobody wants goes; none: the bag is kept.
    platform::Ref<stacks::TrashBinController> trashBin;
    // Template of the death effect; empty: none.
    std::string deathEffect;

    void Init(core::BotCrewData& record) override;

    void StartFarming();
    void StartBattleProgress();
    void BackToSpawnPoint();
    void OnDeath();

    platform::Routine MoveToTarget(platform::Ref<platform::GameObject> target, float offset);
    platform::Routine MoveToPositionProgress(glm::vec3 target, float offset);

    glm::vec3 Direction() const override { return _direction; }
    void SetDirection(glm::vec3 direction) override;
    void ClearDirection() override { _direction = glm::vec3(0.0f); }
    void StartListen() override { _listenInput = true; }
    void StopListen() override;
    bool IsListening() const { return _listenInput; }

  private:
    platform::Routine FarmProgress();
    platform::Routine BattleProgress();
    // Steers toward `target` on the ground; the horizontal distance measured.
    float SteerToward(glm::vec3 target);
    bool ShouldVisitWorkshop() const;
    // The bag holds goods and none of them is on an open line of a ship at any counter.
    bool BagWantedNowhere(const std::vector<StoreController*>& stores) const;
    // Walks to the trash bin and drops the bag into it, one item per bin interval.
    platform::Routine EmptyBagProgress();

    glm::vec3 _direction{0.0f};
    bool _lastWalkArrived = false;
    bool _listenInput = false;
    // The record of a dead bot, kept for the body's last seconds once it has left the crew list.
    std::shared_ptr<core::BotCrewData> _deadRecord;
};

}  // namespace driftwood::economy
