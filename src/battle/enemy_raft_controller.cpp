// The enemy raft: its crew, its treasure, its sinking.
#include "battle/enemy_raft_controller.hpp"

#include <glm/gtc/quaternion.hpp>

#include "battle/battle_map_controller.hpp"
#include "battle/combat/health_bar_controller.hpp"
#include "battle/enemy_crew_controller.hpp"
#include "core/enemy_raft_data.hpp"
#include "platform/effects/particle_system.hpp"
#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"
#include "platform/physics/collider.hpp"
#include "platform/resources/resources.hpp"
#include "platform/tweens/tweens.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "stacks/free_stack_controller.hpp"
#include "stacks/stack_controller.hpp"

namespace driftwood::battle {

// The channel must be set before Awake; without it the raft does not react to the map being
// opened.
void EnemyRaftController::Awake() {
    if (!openBattleMapEvent) return;
    platform::Ref<EnemyRaftController> self(this);
    _mapOpened = openBattleMapEvent->Register([self] {
        if (self) self->MapOpened();
    });
}

// Keeps a share of the record, so the raw data pointer stays valid for as long as this controller
// holds it. The treasure collider is off from here until the last enemy dies.
void EnemyRaftController::Init(std::shared_ptr<core::EnemyRaftData> shared) {
    if (!shared) return;
    _record = std::move(shared);
    core::EnemyRaftData& record = *_record;
    data = &record;
    record.view = this;
    if (treasureStack && treasureStack->stack) treasureStack->stack->Init(record.treasure);
    if (treasureCollider) treasureCollider->SetEnabled(false);
    const platform::Template* enemyTemplate = engine().resources().Load(EnemyCrewTemplate);
    if (!enemyTemplate) {
        platform::Log::Error("Missing enemy crew template \"{}\"", EnemyCrewTemplate);
        return;
    }
    for (std::size_t i = 0; i < record.crewData.size(); ++i) {
        core::EnemyCrewData& enemyData = *record.crewData[i];
        // Enemies and spawn points are paired by index. With four points for six enemies, the
        // first four are created, one error is logged and the loop ends.
        if (i >= crewSpawnPoints.size() || !crewSpawnPoints[i]) {
            platform::Log::Error("Enemy raft has {} crew spawn points for {} enemies", crewSpawnPoints.size(),
                                 record.crewData.size());
            break;
        }
        platform::Transform& point = crewSpawnPoints[i]->transform();
        platform::GameObject& enemy = engine().Instantiate(*enemyTemplate, &point);
        auto* controller = enemy.GetComponent<EnemyCrewController>();
        if (!controller) continue;
        // Both links come before Init, which reads the chapter through dataManager to pick the
        // bonus row.
        controller->dataManager = dataManager;
        controller->raft = this;
        controller->Init(enemyData, point);
        // The bar is created under the spawn point, not under the enemy, and is tied to the
        // fighter only by Follow, which has to run before the bar's first frame.
        platform::GameObject* barObject = engine().Instantiate(HealthBarTemplate, &point);
        auto* bar = barObject ? barObject->GetComponent<HealthBarController>() : nullptr;
        if (!bar) continue;
        bar->Follow(enemy);
        // Only the front fill is tinted; the delayed back fill keeps its own colour.
        if (healthBarColour && bar->frontSlider && bar->frontSlider->fillRect)
            if (auto* fill = bar->frontSlider->fillRect->gameObject().GetComponent<platform::Image>())
                fill->color = *healthBarColour;
    }
}

// Dead enemies are left out even while their bodies remain for 2 s, since their records leave the
// list at death.
std::vector<platform::GameObject*> EnemyRaftController::EnemyCrewObjects() const {
    std::vector<platform::GameObject*> objects;
    if (!data) return objects;
    for (const auto& enemy : data->crewData)
        if (enemy && enemy->view) objects.push_back(&enemy->view->gameObject());
    return objects;
}

void EnemyRaftController::StartBattle() {
    if (!data) return;
    // Walks a copy of the list, because a death reported during the calls would remove a record
    // from the original and invalidate the iteration.
    for (const auto& enemy : std::vector(data->crewData))
        if (enemy && enemy->view) enemy->view->StartBattleCoroutine();
}

void EnemyRaftController::StopBattle() {
    if (!data) return;
    for (const auto& enemy : std::vector(data->crewData))
        if (enemy && enemy->view) enemy->view->BackToSpawnPoint();
}

// A record that is no longer in the list changes nothing, so the victory steps run once. With
// three enemies, the first two deaths only shorten the list; the third opens the treasure, raises
// the event and then marks the raft beaten on the map.
void EnemyRaftController::OnEnemyCrewDied(core::EnemyCrewData& crewData) {
    if (!data || !core::RemoveRecord(data->crewData, crewData)) return;
    if (!data->crewData.empty()) return;
    if (treasureCollider) treasureCollider->SetEnabled(true);
    if (wholeCrewDied) wholeCrewDied->Raise();
    if (BattleMapController* map = battleMap.Get()) map->SetShipAsDefeated(*this);
}

// Overwrites the raw x component and normalises the result, so the tilt depends on the starting
// rotation. From no rotation, (w 1, x -0.5) becomes about (0.894, -0.447), a turn of roughly 53
// degrees about the x axis.
glm::quat EnemyRaftController::SinkRotation(glm::quat localRotation) {
    glm::quat tilted = localRotation;
    tilted.x = -0.5f;
    return glm::normalize(tilted);
}

void EnemyRaftController::SinkTheShip() {
    // Tells MapOpened that this raft may be removed at once, without waiting for the sinking to
    // finish.
    _sinking = true;
    if (sinkEvent) sinkEvent->Raise();
    if (smokeParticle) smokeParticle->Play();
    platform::Transform& t = transform();
    platform::Tweens::LocalRotate(t, SinkRotation(t.LocalRotation()), sinkDuration);
    platform::GameObject* self = &gameObject();
    // Moves down 15 units from the current height, so a raft at y 0.5 ends at -14.5, in the same
    // time as the tilt; the object is destroyed when the move completes.
    platform::Tweens::MoveY(t, t.Position().y - 15.0f, sinkDuration).OnComplete([self, this] {
        engine().Destroy(self);
    });
}

// A raft that is not sinking survives the map being opened.
void EnemyRaftController::MapOpened() {
    if (_sinking) engine().Destroy(&gameObject());
}

}  // namespace driftwood::battle
