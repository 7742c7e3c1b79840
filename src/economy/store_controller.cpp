// The store counter: client queue, serving, payment, handover, the cannot-sell check, battles.
#include "economy/store_controller.hpp"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "characters/crew_controller.hpp"
#include "characters/owner_controller.hpp"
#include "core/data_manager.hpp"
#include "core/item_types.hpp"
#include "core/record_list.hpp"
#include "economy/claim_money_panel.hpp"
#include "economy/client_controller.hpp"
#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/services/analytics_reporter.hpp"
#include "platform/services/random.hpp"
#include "platform/tweens/tweens.hpp"
#include "stacks/stack_controller.hpp"
#include "stacks/stack_item.hpp"
#include "stacks/station_triggers.hpp"

namespace driftwood::economy {

using namespace platform;
using characters::CrewController;
using characters::OwnerController;
using stacks::StackController;
using stacks::StackItem;

// The order matters: the sea side is turned first because GenerateClient reads the spawn point's
// world position, and saved clients take their places before SpawnProgress starts adding new ones.
void StoreController::Init(core::StoreData& record) {
    data = &record;
    _insideCrews.clear();
    FaceOpenSea();
    if (StackController* payment = paymentStack.Get()) payment->Init(record.stack);
    _queueData = core::StackData{};
    if (StackController* queue = clientStack.Get()) queue->Init(_queueData);
    // A snapshot: GenerateClient appends records that are not in the list yet.
    for (const auto& client : core::RecordList<core::ClientData>(record.clients)) GenerateClient(client);
    StartStoreRoutines();
}

// A half turn about y maps local +x to -x, so a point at (4, 0, 1) under the sea side ends up at
// (-4, 0, -1). A slot at exactly x = 0 keeps the unturned layout.
void StoreController::FaceOpenSea() {
    GameObject* side = seaSide.Get();
    const Transform* slot = transform().Parent();
    if (side && slot && slot->LocalPosition().x < 0.0f)
        side->transform().SetLocalRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
}

// Runs from Init and again from OnBattleEnd. Both loops start from the top, which does not double
// them after a battle because OnBattleStart has stopped every routine.
void StoreController::StartStoreRoutines() {
    StartRoutine(SpawnProgress());
    StartRoutine(PrepareOrderProgress());
}

// ---- Clients ----

std::shared_ptr<core::ClientData> StoreController::CreateClientData() {
    const ProductLevelData* level = orderLevelData.TryGet(clientLevel.Value());
    if (!level) {
        Log::Error("Client level " + std::to_string(clientLevel.Value()) + " is outside the order table of " +
                   std::to_string(orderLevelData.Count()) + " levels");
        return nullptr;
    }
    Random& random = engine().random();
    auto client = std::make_shared<core::ClientData>();
    // Both ends inclusive; the generator's int range excludes its upper bound.
    client->paymentGold = random.Range(level->minPaymentAmount, level->maxPaymentAmount + 1);
    // A limit of 1 to 3 calls Range(1, 4) and gives 1, 2 or 3. A line drawn as 0 still joins the
    // order; serving passes over it and PrepareOrderProgress erases it.
    for (const ProductLimitData& limit : level->data) {
        core::Product& line = core::AddRecord(client->orderList);
        line.type = limit.type;
        line.amount = random.Range(limit.minAmount, limit.maxAmount + 1);
    }
    return client;
}

// Serves both saved clients (from Init) and new ones (from SpawnProgress). The stack item's record
// is made afresh each time, since only the client's own record is kept in the store data.
ClientController* StoreController::GenerateClient(std::shared_ptr<core::ClientData> client) {
    StackController* queue = clientStack.Get();
    if (!queue || !client) return nullptr;
    auto record = std::make_shared<core::StackItemData>();
    record->type = core::ItemTypes::Client;
    StackItem& item = queue->GenerateItem(std::move(record));
    auto* ship = item.GetComponent<ClientController>();
    if (!ship) {
        Log::Error("StoreController: the \"Client\" template has no ClientController");
        engine().Destroy(&item.gameObject());
        return nullptr;
    }
    const Transform& from = spawnPoint ? spawnPoint->transform() : transform();
    item.transform().SetPosition(from.Position());
    item.transform().SetRotation(from.Rotation());
    ship->Init(client);
    if (!queue->AddItem(&item)) {
        // More saved clients than places (the queue was made shorter): the surplus is let go.
        core::RemoveRecord(data->clients, *client);
        engine().Destroy(&item.gameObject());
        return nullptr;
    }
    // Compares pointers, not contents: a client restored by Init is found and not added twice,
    // while two clients with identical orders still count as two.
    const bool known = std::any_of(data->clients.begin(), data->clients.end(),
                                   [&](const auto& entry) { return entry == client; });
    if (!known) data->clients.push_back(std::move(client));
    return ship;
}

ClientController* StoreController::FirstClient() const {
    const StackController* queue = clientStack.Get();
    if (!queue || queue->Items().empty()) return nullptr;
    const StackItem* head = queue->Items().front().Get();
    return head ? head->GetComponent<ClientController>() : nullptr;
}

// The interval runs after a ship is made, not before: at 3 seconds, the first comes at once and
// the next 3 seconds later if there is a place. When the level has no table entry no ship comes,
// and the wait keeps the retry from running every frame.
Routine StoreController::SpawnProgress() {
    for (;;) {
        co_await Until([this] {
            const StackController* queue = clientStack.Get();
            return queue && !queue->IsFull();
        });
        if (auto client = CreateClientData()) GenerateClient(std::move(client));
        co_await Wait(spawnInterval.Value());
    }
}

// ---- Serving ----

Routine StoreController::PrepareOrderProgress() {
    // One ship is handled at a time, from serving through payment to departure. The Ref is tested
    // again after the waits because the ship may be destroyed during them.
    for (;;) {
        co_await Wait(kServeCheckSeconds);
        Ref<ClientController> client = FirstClient();
        if (!client) continue;
        co_await ServeLinesProgress(client);
        if (!client) continue;

        auto& order = client->data->orderList;
        // Finished lines leave the order here, so an empty list means complete. It also stops
        // their types from counting as wanted in IsPlayerCantSatisfyOrder.
        std::erase_if(order, [](const auto& line) { return line->amount == 0; });
        if (!order.empty()) {
            co_await NextFrame();
            continue;
        }

        if (orderCompleteEvent) orderCompleteEvent->Raise();
        client->PlayOrderCompleteEffect();
        // Payment is awaited before the handover starts, because RePaymanetGoldProgress sets its
        // pace from the coins landed at that moment.
        co_await PayProgress(client);
        OwnerController* owner = _insideOwner.Get();
        const ClaimMoneyPanel* panel = claimMoneyPanel.Get();
        if (owner && !(panel && panel->Visible())) RePaymanetGold(*owner);
        // The paid ship is still the head of the queue during this pause. The loop waits here with
        // it, so it is not picked up and paid a second time.
        co_await Wait(kLeaveDelaySeconds);
        if (client) SendAway(*client);
        co_await NextFrame();
    }
}

Routine StoreController::ServeLinesProgress(Ref<ClientController> client) {
    // Held here: the lines must outlive a ship that is destroyed mid-pass.
    const std::shared_ptr<core::ClientData> record = client->data;
    for (std::size_t i = 0; i < record->orderList.size(); ++i) {
        const std::shared_ptr<core::Product> line = record->orderList[i];
        // With 5 fish wanted and three characters carrying fish, the first turn takes 3 and the
        // second stops at 2. Nothing here lowers the amount directly: the loop relies on
        // AddToBaset for that.
        while (line->amount > 0) {
            // One item from each character, in order of entry, until the line is covered.
            std::vector<StackItem*> batch;
            // A fresh copy per turn: characters who come or go during the wait count from the next
            // turn, and a change to the list cannot upset the walk.
            const auto inside = _insideCrews;
            for (const Ref<CrewController>& crew : inside) {
                if (static_cast<int>(batch.size()) == line->amount) break;
                if (!crew) continue;
                if (StackItem* item = crew->TakeItem(line->type)) batch.push_back(item);
            }
            // Nobody has this good, so the pass moves on to the next line instead of waiting; a
            // shortage of fish does not hold up the wood.
            if (batch.empty()) break;
            client->AddToBaset(batch);
            co_await Wait(kServeTurnSeconds);
            if (!client) co_return;
        }
    }
}

Routine StoreController::PayProgress(Ref<ClientController> client) {
    // Held here: the record must outlive a ship that is destroyed mid-payment.
    const std::shared_ptr<core::ClientData> record = client->data;
    StackController* payment = paymentStack.Get();
    if (!payment || payment->IsFull()) {
        // A full counter takes nothing: the client owes nothing, also after a restart.
        if (record) record->paymentGold = 0;
        co_return;
    }
    // Held as Refs because a coin may be destroyed during the waits between landings.
    std::vector<Ref<StackItem>> coins;
    for (StackItem* coin : client->Pay()) coins.emplace_back(coin);
    // Also keeps the division below from dividing by zero.
    if (coins.empty()) co_return;
    // The whole payment lands within kPaymentSeconds, whatever its size.
    const double step = kPaymentSeconds / static_cast<double>(coins.size());
    int landed = 0;
    // With 8 coins the step is 0.05 seconds. If the counter has room for only 5, those land one
    // step apart, the other 3 are destroyed without a wait, and the report says 5.
    for (const Ref<StackItem>& coin : coins) {
        // Each coin on the counter (or refused) is off what the client still owes, so a save taken
        // while the ship waits to leave restores it owing only the coins not yet paid.
        if (record && record->paymentGold > 0) --record->paymentGold;
        if (!coin) continue;
        payment = paymentStack.Get();
        if (payment && payment->AddItem(coin.Get())) {
            ++landed;
            co_await Wait(step);
        } else {
            engine().Destroy(&coin->gameObject());
        }
    }
    // For the balance report: what the stores earn, apart from treasure and rewards.
    if (AnalyticsReporter* analytics = engine().services().analytics; analytics && landed > 0)
        analytics->Report("store_income", {{"gold", landed}, {"slot", data ? data->slotID : -1}});
}

// The record goes first, so a save taken while the ship sails off no longer holds this client.
// Leaving the queue then frees the place and lets the next ship become the head.
void StoreController::SendAway(ClientController& client) {
    if (client.data) core::RemoveRecord(data->clients, *client.data);
    if (StackController* queue = clientStack.Get())
        if (auto* item = client.GetComponent<StackItem>()) queue->RemoveItem(*item);
    const glm::vec3 to = leavePoint ? leavePoint->transform().Position() : client.transform().Position();
    Engine& e = engine();
    // The callback runs seconds later, so it holds a Ref and does nothing if the ship is already
    // gone.
    Ref<GameObject> ship(&client.gameObject());
    Tweens::Move(client.transform(), to, kLeaveSeconds).SetEase(Ease::InQuad).OnComplete([&e, ship] {
        if (ship) e.Destroy(ship.Get());
    });
}

// ---- Gold handover ----

void StoreController::RePaymanetGold(OwnerController& owner) {
    // Handovers can overlap, for example one begun on stepping in and one after a payment. Each
    // takes a coin off the stack before giving it, so no coin is handed over twice.
    StartRoutine(RePaymanetGoldProgress(Ref<OwnerController>(&owner)));
}

Routine StoreController::RePaymanetGoldProgress(Ref<OwnerController> owner) {
    const StackController* payment = paymentStack.Get();
    const int landed = payment ? payment->LandedCount() : 0;
    // Spread over the coins landed now; with none there is nothing to spread (and no end to wait).
    if (landed == 0) co_return;
    // The pace is fixed here: 6 coins over 0.6 seconds give 0.1 each. Coins that land later are
    // handed over at the same pace, so 9 in all take about 0.9 seconds.
    const double interval = itemTransportDuration.Value() / static_cast<double>(landed);
    co_await Wait(interval);
    for (;;) {
        StackController* stack = paymentStack.Get();
        StackItem* coin = stack ? stack->TakeLastItem(core::ItemTypes::Gold) : nullptr;
        if (!coin) co_return;
        OwnerController* to = owner.Get();
        // The coin is already off the stack, so without a receiver it is put back rather than
        // lost.
        if (!to) {
            stack->AddItem(coin);
            co_return;
        }
        // Whether he still stands here does not matter: a started handover empties the counter.
        to->AddGold(coin);
        co_await Wait(interval);
    }
}

// ---- Characters at the counter ----

void StoreController::OnTriggerEnter(Collider& other) {
    auto* crew = stacks::StationTriggers::Character<CrewController>(other);
    if (!crew) return;
    // The player has a CrewController too, so he joins the serving turns like the rest; only the
    // warning and the gold below need an OwnerController.
    _insideCrews.emplace_back(crew);
    OwnerController* owner = stacks::StationTriggers::Character<OwnerController>(other);
    if (!owner) return;
    CheckCantSell(*owner);
    _insideOwner = owner;
    // Picks up coins that landed while he was away. For orders completed while he stands here,
    // PrepareOrderProgress starts the handover.
    if (const StackController* payment = paymentStack.Get(); payment && payment->LandedCount() >= 1)
        RePaymanetGold(*owner);
}

void StoreController::OnTriggerExit(Collider& other) {
    auto* crew = stacks::StationTriggers::Character<CrewController>(other);
    if (!crew) return;
    auto it = std::find(_insideCrews.begin(), _insideCrews.end(), crew);
    // Erasing keeps the order of the others, which is the order ServeLinesProgress takes items in.
    if (it != _insideCrews.end()) _insideCrews.erase(it);
    if (stacks::StationTriggers::Character<OwnerController>(other)) _insideOwner.Reset();
}

OwnerController* StoreController::InsideOwner() const {
    return _insideOwner.Get();
}

// True means no warning, and each early way out gives it: no ship has arrived, no bag is found, or
// the bag still has room.
bool StoreController::IsPlayerCantSatisfyOrder(const OwnerController& owner) const {
    const ClientController* first = FirstClient();
    if (!first || !first->data) return true;
    const CrewController* crew =
        owner.crewController ? owner.crewController.Get() : owner.GetComponent<CrewController>();
    const StackController* bag = crew ? crew->bagStack.Get() : nullptr;
    if (!bag || !bag->IsFull()) return true;
    // Only types are compared, not amounts: one wood among a bag of fish is enough when the client
    // orders wood.
    for (const auto& item : bag->Data().itemData)
        for (const auto& line : first->data->orderList)
            if (item->type == line->type) return true;
    return false;
}

bool StoreController::DidUseTrashBin(const OwnerController& owner) const {
    (void)owner;
    // Without a data manager the bin counts as never used, so the warning can still be raised.
    return dataManager && dataManager->didUsedTrashBin;
}

void StoreController::CheckCantSell(const OwnerController& owner) {
    if (!IsPlayerCantSatisfyOrder(owner) && !DidUseTrashBin(owner) && cantSellEvent) cantSellEvent->Raise();
}

// ---- Battles ----

void StoreController::OnBattleStart() {
    StopAllRoutines();
    // Ships still sailing in stop where they are and count as arrived.
    if (StackController* queue = clientStack.Get()) queue->ClearForBattle();
    // Drops a call left from an earlier start, so that the queue is not sent off twice.
    _evacuation.Kill();
    // Real time: the queue clears the water even while an advertisement freezes the game.
    _evacuation = Tweens::DelayedCall(
        engine(), kEvacuationDelaySeconds, [this] { Evacuate(); }, /*realtime=*/true);
    _evacuation.SetLink(gameObject());
}

// The ships only move: they stay in the queue and their records stay in the store data, which lets
// OnBattleEnd bring them back. The moves are kept so that it can stop them.
void StoreController::Evacuate() {
    _evacuationMoves.clear();
    if (const StackController* queue = clientStack.Get()) {
        const glm::vec3 to = leavePoint ? leavePoint->transform().Position() : transform().Position();
        for (const Ref<StackItem>& ship : queue->Items())
            if (ship)
                _evacuationMoves.push_back(
                    Tweens::Move(ship->transform(), to, kEvacuationSeconds).SetRealtime());
    }
    if (GameObject* desk = deskMesh.Get()) desk->SetActive(false);
}

void StoreController::OnBattleEnd() {
    // A battle that ends within the 0.1 second delay must not send the ships off afterwards.
    // Running moves are killed before ReOrder, or they would go on pulling the ships towards the
    // leave point.
    _evacuation.Kill();
    for (Tween& move : _evacuationMoves) move.Kill();
    _evacuationMoves.clear();
    if (StackController* queue = clientStack.Get()) queue->ReOrder();
    if (GameObject* desk = deskMesh.Get()) desk->SetActive(true);
    StartStoreRoutines();
}

}  // namespace driftwood::economy
