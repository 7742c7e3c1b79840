// The hiring platform: candidates arriving, the coin-by-coin payment, battles.
#include "economy/crew_hr_controller.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "characters/owner_controller.hpp"
#include "core/data_manager.hpp"
#include "core/item_types.hpp"
#include "economy/crew_hr_item.hpp"
#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/tweens/tweens.hpp"
#include "platform/ui/canvas_group.hpp"
#include "stacks/stack_controller.hpp"
#include "stacks/stack_item.hpp"
#include "stacks/station_triggers.hpp"

namespace driftwood::economy {

using namespace platform;
using characters::OwnerController;
using stacks::StackController;
using stacks::StackItem;

OwnerController* CrewHRController::InsideOwner() const {
    return _insideOwner.Get();
}

double CrewHRController::Now() const {
    return engine().time().time;
}

int CrewHRController::HiredCount() const {
    return dataManager ? static_cast<int>(dataManager->crew.list.size()) : 0;
}

void CrewHRController::Init(core::CrewHRData& record) {
    data = &record;
    record.view = this;
    GameObject* side = seaSide.Get();
    // The side is judged by the parent slot's local x, not the platform's own. Half a turn about y
    // takes a point at (x, y, z) to (-x, y, -z).
    if (const Transform* slot = transform().Parent(); side && slot && slot->LocalPosition().x < 0.0f)
        side->transform().SetLocalRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
    if (StackController* queue = crewStack.Get()) queue->Init(_queueData);
    _nextCrewSpawnTime = Now() + 1.0;
    // A copy, because GenerateCrew searches and may append to this same list while the loop runs.
    const core::RecordList<core::CrewHRItemData> saved = record.crews;
    for (const auto& candidate : saved) GenerateCrew(candidate);
    StartPlatformRoutines();
}

void CrewHRController::StartPlatformRoutines() {
    StartRoutine(SpawnProgress());
    StartRoutine(PreparePaymentProgress());
}

// The hired count is the index: with two hired the third price is used, and a list of only two
// prices gives null. Candidates still waiting in the queue don't raise the price.
std::shared_ptr<core::CrewHRItemData> CrewHRController::CreateCrewHRItemData() {
    const int hired = HiredCount();
    if (!crewPriceList || hired >= static_cast<int>(crewPriceList->Count())) {
        Log::Error("The crew price list has no price for crew member {} ({} prices)", hired + 1,
                   crewPriceList ? crewPriceList->Count() : 0);
        return nullptr;
    }
    auto candidate = std::make_shared<core::CrewHRItemData>();
    candidate->payment = (*crewPriceList)[static_cast<std::size_t>(hired)];
    return candidate;
}

CrewHRItem* CrewHRController::GenerateCrew(std::shared_ptr<core::CrewHRItemData> crewData) {
    StackController* queue = crewStack.Get();
    if (!queue || !crewData || !data) return nullptr;
    auto record = std::make_shared<core::StackItemData>();
    record->type = core::ItemTypes::CrewHRItem;
    StackItem& boat = queue->GenerateItem(std::move(record));
    // Placed before AddItem, so the flight into the queue starts at the spawn point.
    if (GameObject* from = spawnPoint.Get()) boat.transform().SetPosition(from->transform().Position());
    auto* candidate = boat.GetComponent<CrewHRItem>();
    if (!candidate) {
        Log::Error("Template \"CrewHRItem\" has no candidate component");
        // The boat is dropped before it enters the queue or data->crews, so a bad template leaves
        // no half-made candidate.
        engine().Destroy(&boat.gameObject());
        return nullptr;
    }
    candidate->dataManager = dataManager;
    candidate->crewGenerateEvent = crewGenerateEvent;
    candidate->boardingPoint = boardingPoint;
    // The boat keeps this callback, so the Ref is tested before any member of the platform is
    // touched.
    candidate->onCrewJoined = [this, self = Ref<CrewHRController>(this)] {
        if (self && enemyInfosRefreshEvent) enemyInfosRefreshEvent->Raise();
    };
    candidate->Init(crewData);
    queue->AddItem(&boat);
    // Restored candidates are already listed and only new ones are appended; without the search
    // each restore would double them.
    if (std::find(data->crews.begin(), data->crews.end(), crewData) == data->crews.end())
        data->crews.push_back(crewData);
    return candidate;
}

CrewHRItem* CrewHRController::FirstCandidate() const {
    const StackController* queue = crewStack.Get();
    if (!queue) return nullptr;
    for (const Ref<StackItem>& boat : queue->Items())
        if (boat) return boat->GetComponent<CrewHRItem>();
    return nullptr;
}

// With three hired and one boat joining this gives four, so at a limit of four the next boat gets
// no coin yet.
int CrewHRController::PromisedCrewCount() const {
    int promised = HiredCount();
    if (const StackController* queue = crewStack.Get())
        for (const Ref<StackItem>& boat : queue->Items()) {
            const CrewHRItem* candidate = boat ? boat->GetComponent<CrewHRItem>() : nullptr;
            if (candidate && candidate->Joining()) ++promised;
        }
    return promised;
}

// Making a candidate doesn't move _nextCrewSpawnTime, so once that time has passed the queue fills
// without a pause between boats. Only a finished hire or a lost crew sets a new time.
Routine CrewHRController::SpawnProgress() {
    if (CanvasGroup* group = remainingTimeInfoGroup.Get()) group->alpha = 0.0f;
    co_await Wait(1.0);
    for (;;) {
        // All three at once: a place freed and taken again while the queue was full must not let a
        // candidate be priced past the end of the list.
        co_await Until([this] {
            // Without dataManager there is no crew limit, and the hired count is zero, so each
            // candidate gets the first price.
            return (!dataManager || HiredCount() < dataManager->GetMaxCrewNumber()) && crewStack &&
                   !crewStack->IsFull() && Now() >= _nextCrewSpawnTime;
        });
        std::shared_ptr<core::CrewHRItemData> candidate = CreateCrewHRItemData();
        if (!candidate) {
            // A configuration fault: try again later rather than every frame.
            co_await Wait(spawnInterval.Value());
            continue;
        }
        GenerateCrew(std::move(candidate));
    }
}

Routine CrewHRController::PreparePaymentProgress() {
    for (;;) {
        co_await NextFrame();
        // Held as a Ref because the boat may be destroyed during the waits below; it is tested
        // again after them.
        Ref<CrewHRItem> candidate = FirstCandidate();
        if (!candidate || !candidate->data) continue;

        const int gold = goldValue ? goldValue->Value() : 0;
        // The delay is split by the smaller of gold + 1 and the price left. With a delay of 1 s, 9
        // gold and 40 to pay, a coin takes 0.1 s; with 100 gold and 4 to pay, 0.25 s. The sum is
        // 64-bit so the largest gold value can't overflow.
        const double step =
            static_cast<double>(itemDeliveryDelay.Value()) /
            static_cast<double>(std::min<std::int64_t>(std::int64_t{gold} + 1, candidate->data->payment));
        // A price of zero makes the step infinite or NaN and a negative one makes it negative;
        // these become no wait, so a paid candidate is handled at once.
        co_await Wait(std::isfinite(step) && step > 0.0 ? step : 0.0);
        if (!candidate || !candidate->data) continue;

        if (candidate->data->payment <= 0) {
            // The record goes before the waits, so OnBattleEnd can't reprice a paid candidate.
            // Erasing a record already gone does nothing, so a restarted routine may pass here
            // again for the same boat.
            std::erase(data->crews, candidate->data);
            co_await Wait(kHireLeaveWait);
            // Counted from after the first wait: with the default interval the next boat comes at
            // the earliest 2 + 5 = 7 s after the candidate was found paid.
            _nextCrewSpawnTime = Now() + static_cast<double>(spawnInterval.Value());
            if (candidate) {
                Ref<StackItem> boat = candidate->GetComponent<StackItem>();
                Ref<StackController> queue = crewStack;
                const glm::vec3 to =
                    leavePoint ? leavePoint->transform().Position() : candidate->transform().Position();
                Tweens::Move(candidate->transform(), to, kLeaveSeconds)
                    .SetLink(candidate->gameObject())
                    .OnComplete([this, boat, queue] {
                        if (!boat) return;
                        if (queue) queue->RemoveItem(*boat);
                        engine().Destroy(&boat->gameObject());
                    });
            }
            // As long as the move itself, since FirstCandidate keeps returning this boat until
            // OnComplete takes it off the queue.
            co_await Wait(kHireLeaveWait);
            continue;
        }

        // A paid candidate must have a place to go: no coin while every place is taken or promised.
        const bool room = !dataManager || PromisedCrewCount() < dataManager->GetMaxCrewNumber();
        // Read after the wait, so a player who stepped off meanwhile pays nothing.
        OwnerController* owner = _insideOwner.Get();
        if (room && owner) {
            if (StackItem* coin = owner->TakeGold()) candidate->Take(coin);
        }
    }
}

// Stopping the routines halts spawning and payment, while the evacuation runs on tweens and goes
// on. _evacuation holds the delayed call first and then one move for each boat, so OnBattleEnd can
// cancel it at either stage.
void CrewHRController::OnBattleStart() {
    StackController* queue = crewStack.Get();
    if (queue) queue->ClearForBattle();
    for (Tween& tween : _evacuation) tween.Kill();
    _evacuation.clear();
    Ref<CrewHRController> self = this;
    _evacuation.push_back(
        Tweens::DelayedCall(
            engine(), kEvacuationDelay,
            [self] {
                if (!self || !self->crewStack) return;
                const glm::vec3 to = self->leavePoint ? self->leavePoint->transform().Position()
                                                      : self->transform().Position();
                for (const Ref<StackItem>& boat : self->crewStack->Items())
                    if (boat)
                        self->_evacuation.push_back(Tweens::Move(boat->transform(), to, kEvacuationSeconds)
                                                        .SetLink(boat->gameObject()));
            },
            true)
            .SetLink(gameObject()));
    StopAllRoutines();
}

// The moves are killed before ReOrder so they don't pull boats away from their queue places.
void CrewHRController::OnBattleEnd() {
    for (Tween& tween : _evacuation) tween.Kill();
    _evacuation.clear();
    const int hired = HiredCount();
    if (!data) return;
    if (!data->crews.empty()) {
        // Crew lost in battle make the first candidate cheaper; the price never rises.
        const std::shared_ptr<core::CrewHRItemData>& first = data->crews.front();
        // With prices 10, 20, 30 and two hired, a candidate starts at 30. If 25 is left and one
        // crew member is lost, the price becomes min(20, 25) = 20; with only 5 left it stays 5.
        if (crewPriceList && hired < static_cast<int>(crewPriceList->Count()))
            first->payment = std::min((*crewPriceList)[static_cast<std::size_t>(hired)], first->payment);
        if (CrewHRItem* view = first->view.Get()) view->UpdatePrice();
    }
    if (hired == 0 && data->crews.empty()) _nextCrewSpawnTime = Now() + kRespawnAfterLoss;
    if (StackController* queue = crewStack.Get()) queue->ReOrder();
    // Stopped before starting, so there is one spawn and one payment routine even if this is
    // called without a battle start.
    StopAllRoutines();
    StartPlatformRoutines();
}

void CrewHRController::OnTriggerEnter(Collider& other) {
    if (auto* owner = stacks::StationTriggers::Character<OwnerController>(other)) _insideOwner = owner;
}

// Only the remembered owner clears the field; another one leaving doesn't stop the payment.
void CrewHRController::OnTriggerExit(Collider& other) {
    if (auto* owner = stacks::StationTriggers::Character<OwnerController>(other);
        owner && _insideOwner == owner)
        _insideOwner.Reset();
}

}  // namespace driftwood::economy
