// CrewHRController: the hiring platform. Candidate boats come in on a queue while the raft has
// room for more crew; while the player stands on the platform his gold is paid coin by coin into
// the first boat, faster the more coins he can still cover; a paid candidate joins the raft and
// the empty boat sails off. A battle sends the queue away; its end brings it back, cheaper if
// crew were lost.
//
// Contract:
// - Init(record) is called once by the world builder; the record lives in the world state. The
//   queue's own record is unsaved: it is rebuilt from record.crews (in order), each candidate
//   keeping its remaining price.
// - No coin is paid while every crew place is taken or promised to a candidate already joining,
//   so with a queue longer than one no hire is ever left without a spawn point, and no coin is
//   taken for one.
// - OnBattleStart/OnBattleEnd answer the battle channels (the template wires them).
// - enemyInfosRefreshEvent, when set, is raised after a new crew member reached its place (the
//   chapter map refreshes its enemy information from it).
#pragma once

#include <memory>
#include <vector>

#include "core/crew_hr_data.hpp"
#include "core/record_view.hpp"
#include "core/stack_data.hpp"
#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/routines/routine.hpp"
#include "platform/signals/channel.hpp"
#include "platform/signals/designer_list.hpp"
#include "platform/signals/refs.hpp"
#include "platform/signals/shared_values.hpp"
#include "platform/tweens/tween.hpp"

namespace driftwood::core {
class DataManager;
}
namespace driftwood::characters {
class OwnerController;
}
namespace driftwood::platform {
class CanvasGroup;
class Image;
}  // namespace driftwood::platform
namespace driftwood::stacks {
class StackController;
}

namespace driftwood::economy {

class CrewHRItem;

class CrewHRController : public platform::Component, public core::RecordView<core::CrewHRData> {
  public:
    static constexpr float kHireLeaveWait = 2.0f;
    static constexpr float kLeaveSeconds = 2.0f;
    static constexpr float kEvacuationDelay = 0.1f;
    static constexpr float kEvacuationSeconds = 1.0f;
    static constexpr float kRespawnAfterLoss = 5.0f;

    platform::FloatRef itemDeliveryDelay = platform::FloatRef::Constant(1.0f);
    platform::SharedInt* goldValue = nullptr;
    // The world state, set by the template (the scene's).
    core::DataManager* dataManager = nullptr;
    core::CrewHRData* data = nullptr;
    platform::FloatRef spawnInterval = platform::FloatRef::Constant(5.0f);
    platform::Ref<platform::GameObject> spawnPoint;
    platform::Ref<platform::GameObject> leavePoint;
    // Where a joining crew member lands on the deck.
    platform::Ref<platform::GameObject> boardingPoint;
    platform::Ref<stacks::StackController> crewStack;
    platform::Ref<platform::CanvasGroup> remainingTimeInfoGroup;
    platform::Ref<platform::Image> remainingTimeInfoImage;
    const platform::IntList* crewPriceList = nullptr;
    platform::SignalChannel* crewGenerateEvent = nullptr;
    platform::SignalChannel* enemyInfosRefreshEvent = nullptr;
    // Parent of the queue, spawn, leave and boarding points, laid out for a platform on the raft's
    // right-hand edge; Init turns it about for one on the left-hand half.
    platform::Ref<platform::GameObject> seaSide;

    void Init(core::CrewHRData& record) override;

    // A boat for `crewData` flying from the spawn point into the queue.
    CrewHRItem* GenerateCrew(std::shared_ptr<core::CrewHRItemData> crewData);
    // Priced by the hired count; null (logged) when the price list has no entry for it.
    std::shared_ptr<core::CrewHRItemData> CreateCrewHRItemData();

    void OnBattleStart();
    void OnBattleEnd();

    // The first boat that has arrived in the queue; null when none has.
    CrewHRItem* FirstCandidate() const;
    // Hired crew plus candidates already paid and joining.
    int PromisedCrewCount() const;
    characters::OwnerController* InsideOwner() const;

    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

  private:
    platform::Routine SpawnProgress();
    platform::Routine PreparePaymentProgress();
    void StartPlatformRoutines();
    double Now() const;
    int HiredCount() const;

    platform::Ref<characters::OwnerController> _insideOwner;
    double _nextCrewSpawnTime = 0.0;
    core::StackData _queueData;
    std::vector<platform::Tween> _evacuation;
};

}  // namespace driftwood::economy
