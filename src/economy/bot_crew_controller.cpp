// A bot crew member: farming between the stores and the factories, fighting, dying.
#include "economy/bot_crew_controller.hpp"

#include <algorithm>
#include <limits>

#include "battle/combat/attack_controller.hpp"
#include "characters/crew_controller.hpp"
#include "core/data_manager.hpp"
#include "core/enemy_crew_source.hpp"
#include "economy/client_controller.hpp"
#include "economy/factory_controller.hpp"
#include "economy/random_position_selector.hpp"
#include "economy/store_controller.hpp"
#include "economy/weapon_generator.hpp"
#include "platform/effects/particle_system.hpp"
#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/routines/routine.hpp"
#include "platform/services/random.hpp"
#include "stacks/item_receiver.hpp"
#include "stacks/stack_controller.hpp"
#include "stacks/trash_bin_controller.hpp"

namespace driftwood::economy {

using namespace platform;

// Links both ways: the bot points at its record and the record at its live view. Input is switched
// on before farming starts, because SetDirection drops everything while the bot is not listening.
void BotCrewController::Init(core::BotCrewData& record) {
    data = &record;
    record.view = this;
    if (!crew) crew = GetComponent<characters::CrewController>();
    if (characters::CrewController* c = crew.Get()) c->Init(record.crewData, false);
    _listenInput = true;
    StartFarming();
}

// A walk that runs while listening is off still measures distances but cannot move the bot.
// ClearDirection writes the field directly, so stopping works in either state.
void BotCrewController::SetDirection(glm::vec3 direction) {
    if (_listenInput) _direction = direction;
}

// The direction is zeroed as well as gated: otherwise the last one set would stay readable through
// Direction() and the bot would keep walking.
void BotCrewController::StopListen() {
    ClearDirection();
    _listenInput = false;
}

// Stopping first keeps a single loop in charge, since farm, battle and home walks all write the
// same _direction.
void BotCrewController::StartFarming() {
    if (GameObject* collider = battleCollider.Get()) collider->SetActive(false);
    StopAllRoutines();
    StartRoutine(FarmProgress());
}

void BotCrewController::StartBattleProgress() {
    if (GameObject* collider = battleCollider.Get()) collider->SetActive(true);
    StartRoutine(BattleProgress());
}

void BotCrewController::BackToSpawnPoint() {
    if (GameObject* collider = battleCollider.Get()) collider->SetActive(false);
    // With no world state, record or spawn point the bot stays where it is. The walk runs once and
    // farming does not resume by itself; that takes a StartFarming call.
    Transform* home = dataManager && data ? dataManager->GetCrewSpawnPoint(data->botSpawnID) : nullptr;
    if (home) StartRoutine(MoveToPositionProgress(home->Position(), kArrivalOffset));
}

void BotCrewController::OnDeath() {
    if (!deathEffect.empty()) {
        // Without a spawn point object the effect appears at the bot's own position.
        GameObject* at = particleSpawnPoint ? particleSpawnPoint.Get() : &gameObject();
        if (GameObject* effect = engine().Instantiate(deathEffect)) {
            effect->transform().SetPosition(at->transform().Position());
            if (auto* particles = effect->GetComponentInChildren<ParticleSystem>(true)) particles->Play();
        }
    }
    if (characters::CrewController* c = crew.Get()) c->IsDeath = true;
    if (GameObject* collider = battleCollider.Get()) collider->SetActive(false);
    ClearDirection();
    // Walks run by other components survive StopAllRoutines, so input is also shut off to keep
    // them from steering the body.
    _listenInput = false;
    StopAllRoutines();
    // The order matters: the shared pointer is copied before the erase drops the list's share, and
    // data is cleared only afterwards because both steps find the record by comparing with it.
    if (dataManager && data) {
        auto& list = dataManager->crew.list;
        // The body stays 2 s and its bag and weapon still point into the record: it lives as long
        // as this component, out of the list (a station may still hand the body an item).
        for (const auto& record : list)
            if (record.get() == data) _deadRecord = record;
        std::erase_if(list, [this](const auto& record) { return record.get() == data; });
    }
    data = nullptr;
    engine().Destroy(&gameObject(), 2.0);
}

// Height is ignored, so slopes and raised targets do not slow the walk. For an offset of (3, 5, 4)
// the direction becomes (0.6, 0, 0.8) and 5 is returned. Within kNearEnough the direction is zero,
// which avoids dividing by a zero length.
float BotCrewController::SteerToward(glm::vec3 target) {
    glm::vec3 direction = target - transform().Position();
    direction.y = 0.0f;
    const float length = glm::length(direction);
    SetDirection(length <= kNearEnough ? glm::vec3(0.0f) : direction / length);
    return length;
}

// The result is left in _lastWalkArrived, to be read right after awaiting the walk. It is cleared
// at the start, so a walk that gives up reads as not arrived.
Routine BotCrewController::MoveToPositionProgress(glm::vec3 target, float offset) {
    // The walk may be run by another component: it ends quietly if the bot is gone.
    Ref<BotCrewController> self = this;
    _lastWalkArrived = false;
    float best = std::numeric_limits<float>::max();
    double improvedAt = engine().time().time;
    int sidesteps = 0;
    for (;;) {
        if (!self) co_return;
        const float distance = SteerToward(target);
        co_await NextFrame();
        if (!self) co_return;
        // The distance was measured before the frame passed, so the bot takes one more frame of
        // movement before it stops.
        if (distance <= offset) {
            ClearDirection();
            _lastWalkArrived = true;
            co_return;
        }
        // Straight lines meet buildings, rails and other hands: a bot that stops getting closer
        // steps aside and tries again, takes a point just beyond something solid as reached, and
        // gives up on one it cannot reach rather than pushing for ever.
        if (distance < best - kProgressStep) {
            best = distance;
            improvedAt = engine().time().time;
            continue;
        }
        if (engine().time().time - improvedAt < kStuckSeconds) continue;
        if (distance <= kCloseEnough) {
            ClearDirection();
            _lastWalkArrived = true;
            co_return;
        }
        // The count covers the whole walk and is not reset by progress: six sidesteps are made and
        // the seventh stall ends the walk with _lastWalkArrived still false.
        if (++sidesteps > kMaxSidesteps) {
            ClearDirection();
            co_return;
        }
        glm::vec3 along = target - transform().Position();
        along.y = 0.0f;
        // Swapping x and z with one sign changed gives the ground perpendicular: for a target
        // along (0, 0, 2), odd tries go toward -x and even ones toward +x. The tiny offset keeps
        // normalize from receiving a zero vector.
        const glm::vec3 side = glm::normalize(glm::vec3(-along.z, 0.0f, along.x) + glm::vec3(1e-6f, 0, 0)) *
                               (sidesteps % 2 == 1 ? 1.0f : -1.0f);
        // Integer division lengthens the detour after each pair of tries: 0.4, 0.4, 0.8, 0.8, 1.2
        // and 1.2 seconds.
        const double until =
            engine().time().time + kSidestepSeconds * static_cast<double>((sidesteps + 1) / 2);
        while (self && engine().time().time < until) {
            SetDirection(side);
            co_await NextFrame();
        }
        improvedAt = engine().time().time;
        // A detour may leave the bot farther away than its old best, so progress is measured
        // afresh from here.
        best = std::numeric_limits<float>::max();
    }
}

// Chases a moving object by reading its position again each frame. It ends when the target is
// gone, attack mode is on or the offset is reached, and it leaves _lastWalkArrived alone.
Routine BotCrewController::MoveToTarget(Ref<GameObject> target, float offset) {
    Ref<BotCrewController> self = this;
    for (;;) {
        if (!self) co_return;
        const battle::AttackController* attack = attackController.Get();
        if (!target || (attack && attack->AttackMode)) {
            ClearDirection();
            co_return;
        }
        const float distance = SteerToward(target->transform().Position());
        co_await NextFrame();
        if (!self) co_return;
        if (distance <= offset) {
            ClearDirection();
            co_return;
        }
    }
}

bool BotCrewController::ShouldVisitWorkshop() const {
    // The empty check must come before front(), which is undefined on an empty list.
    if (!dataManager || dataManager->weaponGenerator.list.empty() || !data) return false;
    const core::WeaponGeneratorData& workshop = *dataManager->weaponGenerator.list.front();
    // Compares the level with the weapon's number: a bot with Sword (1) goes to a level 1
    // workshop, one with SwordShield (2) does not. Only the first workshop in the list is
    // considered.
    return workshop.level >= static_cast<int>(data->crewData.weapon.type) &&
           !workshop.generatedItemStack.itemData.empty();
}

// Each round begins with waits of 1 s and 2 s, so a `continue` below can never spin without
// letting frames pass.
Routine BotCrewController::FarmProgress() {
    co_await NextFrame();
    for (;;) {
        co_await Wait(1.0);
        if (ShouldVisitWorkshop()) {
            WeaponGenerator* workshop = dataManager->weaponGenerator.list.front()->view.Get();
            if (RandomPositionSelector* area = workshop ? workshop->botTargetPosition.Get() : nullptr)
                co_await MoveToPositionProgress(area->GetPosition(), kArrivalOffset);
        }
        co_await Wait(2.0);

        std::vector<StoreController*> stores = engine().FindObjectsOfType<StoreController>();
        if (stores.empty()) continue;
        // Goods no ship at a counter wants would ride in the bag for ever (a full bag is never
        // topped up, so the bot would never carry anything else): into the bin with them.
        if (trashBin && BagWantedNowhere(stores)) {
            co_await EmptyBagProgress();
            continue;
        }
        // Held as a Ref because walks and waits follow before its next use, and the store may be
        // gone by then. The factory pointer is last used as its walk begins, so it can stay raw.
        Ref<StoreController> store =
            stores[static_cast<std::size_t>(engine().random().Range(0, static_cast<int>(stores.size())))];
        ClientController* client = store->FirstClient();
        if (!client || !client->data || client->data->orderList.empty()) continue;
        const auto& lines = client->data->orderList;
        const std::string type =
            lines[static_cast<std::size_t>(engine().random().Range(0, static_cast<int>(lines.size())))]->type;

        std::vector<FactoryController*> factories;
        for (FactoryController* factory : engine().FindObjectsOfType<FactoryController>())
            if (factory->data && factory->data->itemData.type == type) factories.push_back(factory);
        if (factories.empty()) continue;
        FactoryController* factory = factories[static_cast<std::size_t>(
            engine().random().Range(0, static_cast<int>(factories.size())))];
        if (RandomPositionSelector* area = factory->botTargetPosition.Get())
            co_await MoveToPositionProgress(area->GetPosition(), kArrivalOffset);
        // Not at the factory, the bag would never fill there: choose again.
        if (!_lastWalkArrived) continue;

        co_await Wait(1.0);
        // This wait has no time limit: it ends when the bag is full or missing, or when the bot's
        // routines are stopped.
        co_await Until([this] {
            const characters::CrewController* c = crew.Get();
            const stacks::StackController* bag = c ? c->bagStack.Get() : nullptr;
            return !bag || bag->IsFull();
        });
        if (!store) continue;
        if (RandomPositionSelector* area = store->botTargetPoint.Get())
            co_await MoveToPositionProgress(area->GetPosition(), kArrivalOffset);
    }
}

// Only the first client of each store counts, and lines with nothing left to deliver are skipped.
// One wanted item keeps the whole bag: fish and wood stay if a ship still needs 2 fish, but go if
// all that is open is metal.
bool BotCrewController::BagWantedNowhere(const std::vector<StoreController*>& stores) const {
    const characters::CrewController* c = crew.Get();
    const stacks::StackController* bag = c ? c->bagStack.Get() : nullptr;
    if (!bag || bag->Data().itemData.empty()) return false;
    bool anyWaiting = false;
    for (const StoreController* store : stores) {
        const ClientController* first = store->FirstClient();
        if (!first || !first->data) continue;
        for (const auto& line : first->data->orderList) {
            if (!line || line->amount <= 0) continue;
            anyWaiting = true;
            for (const auto& item : bag->Data().itemData)
                if (item && item->type == line->type) return false;
        }
    }
    // With no ship waiting nobody can say the goods are unwanted yet.
    return anyWaiting;
}

Routine BotCrewController::EmptyBagProgress() {
    Ref<stacks::TrashBinController> bin = trashBin;
    Ref<stacks::ItemReceiver> mouth = bin ? bin->GetComponent<stacks::ItemReceiver>() : nullptr;
    // A bin without a receiver ends the routine before any walking, with the bag kept.
    if (!mouth) co_return;
    co_await MoveToPositionProgress(bin->transform().Position(), kArrivalOffset);
    if (!_lastWalkArrived) co_return;
    for (;;) {
        characters::CrewController* c = crew.Get();
        stacks::StackController* bag = c ? c->bagStack.Get() : nullptr;
        // Everything is looked up again each turn, since the bin or the bag may vanish during the
        // wait. A bag implies a crew controller, so *c below is valid.
        if (!mouth || !bag || bag->LandedCount() == 0) co_return;
        const int before = bag->LandedCount();
        mouth->ReceiveItemFromCrew(*c);
        if (bag->LandedCount() == before) co_return;  // the bin took nothing: do not stand there
        co_await Wait(mouth->receiveInterval);
    }
}

Routine BotCrewController::BattleProgress() {
    for (;;) {
        co_await Wait(1.0);
        const core::EnemyCrewSource* raft = enemyCrew ? enemyCrew() : nullptr;
        std::vector<GameObject*> enemies = raft ? raft->EnemyCrewObjects() : std::vector<GameObject*>{};
        // The wait at the top of the loop makes this a retry once a second until enemies appear.
        if (enemies.empty()) continue;
        GameObject* nearest = nullptr;
        float best = std::numeric_limits<float>::max();
        const glm::vec3 self = transform().Position();
        for (GameObject* enemy : enemies) {
            if (!enemy) continue;
            const float distance = glm::distance(enemy->transform().Position(), self);
            if (distance < best) {
                best = distance;
                nearest = enemy;
            }
        }
        // Reached when the list has entries but none of them is a live object.
        if (!nearest) {
            Log::Error("nearliesEnemy could not found");
            continue;
        }
        // No new target is chosen during the chase; the nearest enemy is picked again about a
        // second after it ends.
        co_await MoveToTarget(nearest, 1.0f);
    }
}

}  // namespace driftwood::economy
