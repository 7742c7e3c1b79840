// StoreController: the counter where goods become gold. Client ships queue at sea beside it;
// the characters at the counter hand matching goods, one each per turn, into the first ship's
// basket; a complete order pays coins onto the payment stack, the ship sails away, and the coins
// go to the player while he stands there. A battle sends the queue off and hides the counter.
//
// Contract:
// - Init(record) is called once by the world builder; the record lives in the world state. The
//   payment stack is bound to record.stack; the queue stack holds an unsaved record of the
//   store's own, rebuilt from record.clients (in order) by Init.
// - A new client's record joins record.clients at once and leaves it when the ship sails off, so
//   a save holds every queued client with what it still wants and what its basket holds.
// - OnBattleStart/OnBattleEnd answer the battle channels (the template wires them).
// - cantSellEvent is raised when the player steps in with a full bag none of which the first
//   client wants, unless the trash bin was ever used.
#pragma once

#include <memory>
#include <vector>

#include "core/record_view.hpp"
#include "core/stack_data.hpp"
#include "core/store_data.hpp"
#include "economy/product_level_data.hpp"
#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/routines/routine.hpp"
#include "platform/signals/channel.hpp"
#include "platform/signals/refs.hpp"
#include "platform/tweens/tween.hpp"

namespace driftwood::core {
class DataManager;
}
namespace driftwood::characters {
class CrewController;
class OwnerController;
}  // namespace driftwood::characters
namespace driftwood::stacks {
class StackController;
class StackItem;
}  // namespace driftwood::stacks

namespace driftwood::economy {

class ClaimMoneyPanel;
class ClientController;
class RandomPositionSelector;

class StoreController : public platform::Component, public core::RecordView<core::StoreData> {
  public:
    // Seconds between the serving passes, between turns of a batch, and of the payment.
    static constexpr float kServeCheckSeconds = 0.1f;
    static constexpr float kServeTurnSeconds = 0.2f;
    static constexpr float kPaymentSeconds = 0.4f;
    static constexpr float kLeaveDelaySeconds = 0.3f;
    static constexpr float kLeaveSeconds = 3.0f;
    static constexpr float kEvacuationDelaySeconds = 0.1f;
    static constexpr float kEvacuationSeconds = 1.0f;

    core::StoreData* data = nullptr;
    // Only its didUsedTrashBin is read (set by the template: the scene's world state).
    core::DataManager* dataManager = nullptr;
    // Index into orderLevelData for new clients (the shared "clientLevel").
    platform::IntRef clientLevel;
    platform::FloatRef spawnInterval = platform::FloatRef::Constant(3.0f);
    // Seconds over which the gold on the payment stack is handed to the player.
    platform::FloatRef itemTransportDuration = platform::FloatRef::Constant(0.6f);
    platform::Ref<RandomPositionSelector> botTargetPoint;
    platform::Ref<platform::GameObject> spawnPoint;
    platform::Ref<platform::GameObject> leavePoint;
    // The counter's model, hidden during a battle.
    platform::Ref<platform::GameObject> deskMesh;
    platform::SignalChannel* orderCompleteEvent = nullptr;
    platform::SignalChannel* cantSellEvent = nullptr;
    // The scene's claim panel: while it shows, the payment stays on the stack (none: always paid).
    platform::Ref<ClaimMoneyPanel> claimMoneyPanel;
    ProductLevelDataList orderLevelData;
    platform::Ref<stacks::StackController> paymentStack;
    // The queue: its grid gives the places, its limit the queue length.
    platform::Ref<stacks::StackController> clientStack;
    // Parent of the queue, spawn and leave points, laid out for a store on the raft's right-hand
    // edge (sea toward +x); Init turns it about for a store on the left-hand half.
    platform::Ref<platform::GameObject> seaSide;

    void Init(core::StoreData& record) override;

    void OnBattleStart();
    void OnBattleEnd();

    // A new client of the current level (orders and payment drawn from its table). Null, with
    // the fixed text logged, when the level is outside the table.
    std::shared_ptr<core::ClientData> CreateClientData();
    // The ship for `client`, from the spawn point into the queue; the record joins data.clients
    // unless it is there already. Null when the "Client" template has no ClientController, or
    // when the queue has no place left (the record is then dropped from data.clients).
    ClientController* GenerateClient(std::shared_ptr<core::ClientData> client);
    // The ship at the head of the queue once it has arrived; null otherwise.
    ClientController* FirstClient() const;

    // False when the warning is due: a ship waits, the owner's bag is full, and none of its items
    // is of a type the first client orders. (The trash bin flag is checked by the caller.)
    bool IsPlayerCantSatisfyOrder(const characters::OwnerController& owner) const;
    // Hands the landed coins of the payment stack to `owner`, spread over itemTransportDuration.
    void RePaymanetGold(characters::OwnerController& owner);

    const std::vector<platform::Ref<characters::CrewController>>& InsideCrews() const { return _insideCrews; }
    characters::OwnerController* InsideOwner() const;

    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

  private:
    platform::Routine SpawnProgress();
    platform::Routine PrepareOrderProgress();
    platform::Routine RePaymanetGoldProgress(platform::Ref<characters::OwnerController> owner);
    // Serves the first client's lines once, in order; returns when no line can go on.
    platform::Routine ServeLinesProgress(platform::Ref<ClientController> client);
    platform::Routine PayProgress(platform::Ref<ClientController> client);
    void SendAway(ClientController& client);
    void Evacuate();
    void FaceOpenSea();
    void StartStoreRoutines();
    void CheckCantSell(const characters::OwnerController& owner);
    bool DidUseTrashBin(const characters::OwnerController& owner) const;

    std::vector<platform::Ref<characters::CrewController>> _insideCrews;
    platform::Ref<characters::OwnerController> _insideOwner;
    // The queue is rebuilt from the clients' records at every start, so its own record is unsaved.
    core::StackData _queueData;
    platform::Tween _evacuation;
    std::vector<platform::Tween> _evacuationMoves;
};

}  // namespace driftwood::economy
