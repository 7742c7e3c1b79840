// A duel captain's hands: picking up, handing over, losing a good to a bump.
#include "frontend/duel_captain.hpp"

#include <vector>

#include "characters/i_input.hpp"
#include "frontend/duel_goods.hpp"
#include "platform/engine/engine.hpp"
#include "platform/objects/game_object.hpp"
#include "stacks/stack_controller.hpp"
#include "stacks/stack_item.hpp"

namespace driftwood::frontend {

using stacks::StackItem;

// Carries goods from the deck to the captain's bag and from there to his counter. While playing,
// each Update first fills the bag through DuelGoods::TakeNearest, then empties it in HandOver if
// he stands on the mat and the pause since the last delivery is over. Start connects to the
// counter stack so that items arriving there are destroyed. KnockOff takes from the same bag when
// a caller asks.
void DuelCaptain::Start() {
    if (stacks::StackController* onCounter = counterStack.Get()) {
        // The counter swallows what lands on it: the goods are sold.
        _landedOnCounter = onCounter->onAddItem.Connect([this](StackItem& item) {
            // Taken out of the stack first, so the stack does not keep an item that is about to be
            // destroyed.
            if (stacks::StackController* s = counterStack.Get()) s->RemoveItem(item);
            item.gameObject().SetActive(false);
            engine().Destroy(&item.gameObject());
        });
    }
}

void DuelCaptain::SetPlaying(bool playing) {
    _playing = playing;
}

characters::IInput* DuelCaptain::Input() const {
    if (!_input) _input = dynamic_cast<platform::Component*>(GetComponent<characters::IInput>());
    return dynamic_cast<characters::IInput*>(_input.Get());
}

int DuelCaptain::Carried() const {
    const stacks::StackController* b = bag.Get();
    return b ? b->Count() : 0;
}

bool DuelCaptain::BagFull() const {
    const stacks::StackController* b = bag.Get();
    // A missing bag counts as full, since nothing can be put in it.
    return !b || b->IsFull();
}

glm::vec3 DuelCaptain::Position() const {
    return transform().Position();
}

glm::vec3 DuelCaptain::CounterPosition() const {
    const platform::GameObject* c = counter.Get();
    return c ? c->transform().Position() : Position();
}

bool DuelCaptain::AtCounter() const {
    if (!counter) return false;
    const glm::vec3 d = CounterPosition() - Position();
    // Height is ignored and squares are compared, which saves a root: a reach of 1.1 allows up to
    // 1.21.
    return d.x * d.x + d.z * d.z <= counterReach * counterReach;
}

void DuelCaptain::Update() {
    if (!_playing) return;
    PickUp();
    if (AtCounter() && engine().time().time >= _nextHandOverAt) HandOver();
}

void DuelCaptain::PickUp() {
    stacks::StackController* b = bag.Get();
    DuelGoods* deck = goods.Get();
    if (!b || !deck) return;
    while (!b->IsFull()) {
        StackItem* item = deck->TakeNearest(Position(), pickupReach);
        if (!item) break;
        b->AddItem(item);
    }
}

void DuelCaptain::HandOver() {
    stacks::StackController* b = bag.Get();
    // With nothing landed there is no delivery: no signal, no count and no new pause.
    if (!b || b->LandedCount() == 0) return;
    int points = 0;
    std::vector<StackItem*> handed;
    while (StackItem* item = b->TakeLastItem()) {
        handed.push_back(item);
        // Points are summed before the items go to the counter, where they may be destroyed.
        if (goods) points += goods->settings.PointsFor(item->Type());
    }
    for (StackItem* item : handed) {
        stacks::StackController* onCounter = counterStack.Get();
        if (!onCounter || !onCounter->AddItem(item)) engine().Destroy(&item->gameObject());
    }
    _nextHandOverAt = engine().time().time + handOverSeconds;
    ++_deliveries;
    OnDelivered.Raise(points, CounterPosition());
}

StackItem* DuelCaptain::KnockOff() {
    stacks::StackController* b = bag.Get();
    return b ? b->TakeLastItem() : nullptr;
}

}  // namespace driftwood::frontend
