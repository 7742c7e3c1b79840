// What the raft pilot looks at, where it walks, and what it taps.
#include "autopilot/raft_pilot.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include "characters/crew_controller.hpp"
#include "characters/owner_controller.hpp"
#include "core/data_manager.hpp"
#include "economy/client_controller.hpp"
#include "economy/factory_controller.hpp"
#include "economy/random_position_selector.hpp"
#include "economy/rewarded_panel.hpp"
#include "economy/store_controller.hpp"
#include "economy/unlock_point.hpp"
#include "game/game_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/scenes/scene_manager.hpp"
#include "platform/ui/button.hpp"
#include "publisher/ad_screen.hpp"
#include "stacks/stack_controller.hpp"
#include "stacks/trash_bin_controller.hpp"

namespace driftwood::autopilot {

using platform::Engine;

namespace {

constexpr const char* kRaftScene = "raft";
// Close enough to a waypoint on the way to take the next one; close enough to the last to stop.
constexpr float kPassRadius = 0.45f;
constexpr float kStopRadius = 0.15f;
// Inside the rails, with room for the character's body.
constexpr float kDeckHalfWidth = 5.6f;
constexpr float kDeckHalfLength = 7.6f;
// Within this distance of the last waypoint the stick eases off, so the character does not overshoot.
constexpr float kEaseRadius = 0.7f;
// Not a quarter unit nearer the waypoint for this long: walk round whatever is in the way.
constexpr double kStuckSeconds = 1.2;
// Coins on the counter that did not move for this long were left by a finished handover.
constexpr double kStaleGoldSeconds = 1.5;
constexpr double kStepOutSeconds = 0.6;
// A person reads a panel before tapping it.
constexpr double kReadPanelSeconds = 0.6;
constexpr double kTouchSeconds = 0.1;
// Tutorial steps that wait until no unlock point at all is open (rewarded ones included).
constexpr int kStepsWaitingForEveryPoint[] = {2, 3, 5, 6};

float Flat(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

using Wants = std::map<std::string, int>;

// What the clients queued at a store still want, type by type, the first one's lines first:
// the ships behind move up as soon as it leaves, so their wants are the counter's too.
Wants QueueWants(const economy::StoreController& store) {
    Wants wants;
    if (!store.data) return wants;
    for (const auto& client : store.data->clients)
        if (client)
            for (const auto& line : client->orderList)
                if (line && line->amount > 0) wants[line->type] += line->amount;
    return wants;
}

// What the ship at the counter still wants: only it takes goods now, and the ships behind never
// reach the counter while it waits for a good nobody brings.
Wants CounterWants(const economy::StoreController& store) {
    Wants wants;
    const economy::ClientController* first = store.FirstClient();
    if (!first || !first->data) return wants;
    for (const auto& line : first->data->orderList)
        if (line && line->amount > 0) wants[line->type] += line->amount;
    return wants;
}

// The first client has everything and is paying (its coins fly to the counter next).
bool FirstClientPaying(const economy::StoreController& store) {
    economy::ClientController* first = store.FirstClient();
    if (!first || !first->data) return false;
    for (const auto& line : first->data->orderList)
        if (line && line->amount > 0) return false;
    return true;
}

Wants Carried(const stacks::StackController& bag) {
    Wants carried;
    for (const auto& item : bag.Data().itemData)
        if (item) ++carried[item->type];
    return carried;
}

bool CarriesAnyOf(const Wants& carried, const Wants& wants) {
    for (const auto& [type, amount] : wants)
        if (amount > 0 && carried.count(type)) return true;
    return false;
}

glm::vec3 StandSpot(const economy::RandomPositionSelector* area, const platform::Component& building) {
    return area ? area->transform().Position() : building.transform().Position();
}

bool Inside(const std::vector<platform::Ref<characters::CrewController>>& crews,
            const characters::CrewController* me) {
    for (const auto& c : crews)
        if (c.Get() == me) return true;
    return false;
}

}  // namespace

const char* RaftPilot::GoalName(Goal goal) {
    switch (goal) {
        case Goal::GroundGold:
            return "ground gold";
        case Goal::UnlockPoint:
            return "unlock point";
        case Goal::RewardedPoint:
            return "rewarded point";
        case Goal::Factory:
            return "factory";
        case Goal::Store:
            return "store";
        case Goal::TrashBin:
            return "trash bin";
        case Goal::Hire:
            return "hiring dock";
        case Goal::WorkshopUpgrade:
            return "workshop pad";
        case Goal::Workshop:
            return "workshop";
        default:
            return "none";
    }
}

int RaftPilot::GoldPromised(const core::DataManager& world) {
    int promised = 0;
    for (const auto& record : world.unlockPoint.list)
        if (record && !record->rewarded)
            promised += std::max(0, record->unlockGoldAmount - record->paidAmount);
    return promised;
}

bool RaftPilot::Handles(Engine& engine) const {
    game::GameManager* gm = game::GameManager::Instance;
    return engine.scenes().ActiveScene() == kRaftScene && !engine.scenes().LoadPending() && gm &&
           &gm->engine() == &engine && gm->dataManager && gm->owner;
}

void RaftPilot::Step(Engine& engine) {
    const double now = engine.time().unscaledTime;
    TouchOnce(engine, now);
    Tap(engine, now);
    _crew.TapUpgrades(engine, now, GoldPromised(*game::GameManager::Instance->dataManager));

    characters::OwnerController* owner = game::GameManager::Instance->owner.Get();
    characters::CrewController* crew = owner ? owner->crewController.Get() : nullptr;
    if (!owner || !crew || crew->IsDeath || !owner->IsListening()) {
        engine.input().steer = glm::vec2(0.0f);
        return;
    }
    const glm::vec3 position = owner->transform().Position();
    if (_battle.Step(engine, now)) {
        _goal = Goal::None;
        _nextDecisionAt = now;
        return;
    }

    if (now >= _nextDecisionAt) {
        _nextDecisionAt = now + kDecideSeconds;
        Choice choice = Decide(engine, now);
        if (choice.goal != _goal || choice.target != _target ||
            Flat(choice.destination, _destination) > 0.3f ||
            (_route.empty() && Flat(position, choice.destination) > kEaseRadius)) {
            _goal = choice.goal;
            _target = choice.target;
            _destination = choice.destination;
            SetRoute(position, choice);
            _bestDistance = 1e9f;
            _improvedAt = now;
        }
    }
    engine.input().steer = SteerAlong(position, now);
}

RaftPilot::Choice RaftPilot::Decide(Engine& engine, double now) {
    game::GameManager& gm = *game::GameManager::Instance;
    core::DataManager& world = *gm.dataManager;
    characters::OwnerController& owner = *gm.owner.Get();
    characters::CrewController& crew = *owner.crewController.Get();
    stacks::StackController* bag = crew.bagStack.Get();
    const glm::vec3 position = owner.transform().Position();
    const int gold = owner.gold ? owner.gold->Value() : 0;
    const bool holding = _goal != Goal::None;

    auto keep = [&](Goal goal) { return holding && _goal == goal; };

    // 1. The coins on the deck.
    if (stacks::StackController* ground = gm.groundStack.Get(); ground && ground->Count() > 0)
        return {Goal::GroundGold, ground->transform().Position(), ground};

    // 2. An unlock point the gold in hand pays for; one being paid is kept while coins last.
    const auto points = engine.FindObjectsOfType<economy::UnlockPoint>();
    auto slotPosition = [&](int slotID) {
        const auto& slots = world.Slots();
        if (slotID >= 0 && slotID < static_cast<int>(slots.size()))
            if (platform::GameObject* slot = slots[slotID].Get()) return slot->transform().Position();
        return position;
    };
    auto pointFor = [&](const core::UnlockPointData* record) -> economy::UnlockPoint* {
        for (economy::UnlockPoint* p : points)
            if (p->data == record) return p;
        return nullptr;
    };
    for (const auto& record : world.unlockPoint.list) {
        if (!record || record->rewarded) continue;
        const int remaining = record->unlockGoldAmount - record->paidAmount;
        const bool paying = keep(Goal::UnlockPoint) && _target == record.get();
        if (remaining <= gold || (paying && gold > 0) || remaining <= 0)
            if (pointFor(record.get()))
                return {Goal::UnlockPoint, slotPosition(record->slotID), record.get()};
    }

    // 3. A rewarded point the tutorial waits for.
    const int step = world.playerLevel.Value();
    if (std::find(std::begin(kStepsWaitingForEveryPoint), std::end(kStepsWaitingForEveryPoint), step) !=
        std::end(kStepsWaitingForEveryPoint))
        for (const auto& record : world.unlockPoint.list)
            if (record && record->rewarded && pointFor(record.get()))
                return {Goal::RewardedPoint, slotPosition(record->slotID), record.get()};

    // 3b. Crew errands: hiring, the workshop's level, its recipe goods.
    {
        using Errand = CrewPilot::Errand;
        std::optional<Errand> current;
        if (_goal == Goal::Hire) current = Errand::Hire;
        if (_goal == Goal::WorkshopUpgrade) current = Errand::WorkshopUpgrade;
        if (_goal == Goal::Workshop) current = Errand::WorkshopFeed;
        if (_goal == Goal::Factory) current = Errand::Fetch;
        if (auto errand = _crew.Decide(engine, world, owner, current, _target, GoldPromised(world))) {
            static constexpr Goal kGoals[] = {Goal::Hire, Goal::WorkshopUpgrade, Goal::Workshop,
                                              Goal::Factory};
            return {kGoals[static_cast<int>(errand->errand)], errand->destination, errand->target};
        }
    }

    // 3c. A free building behind an advertisement, once nothing paid is in reach; after a try
    //     that brought no building, not again for a while (the advertisement may not be ready).
    if (now >= _rewardedRetryAt)
        for (const auto& record : world.unlockPoint.list)
            if (record && record->rewarded && pointFor(record.get()))
                return {Goal::RewardedPoint, slotPosition(record->slotID), record.get()};

    if (!bag) return {};
    const Wants carried = Carried(*bag);
    const int carriedCount = bag->Count();
    const bool bagFull = bag->IsFull();

    const auto stores = engine.FindObjectsOfType<economy::StoreController>();
    const auto factories = engine.FindObjectsOfType<economy::FactoryController>();
    Wants wanted;      // what the queues of every store want together
    Wants atCounters;  // what the ships being served want together
    for (economy::StoreController* store : stores) {
        for (const auto& [type, amount] : QueueWants(*store)) wanted[type] += amount;
        for (const auto& [type, amount] : CounterWants(*store)) atCounters[type] += amount;
    }
    auto storeChoice = [&](economy::StoreController* store) {
        return Choice{Goal::Store, StandSpot(store->botTargetPoint.Get(), *store), store};
    };
    auto factoryChoice = [&](economy::FactoryController* factory) {
        return Choice{Goal::Factory, StandSpot(factory->botTargetPosition.Get(), *factory), factory};
    };

    // 4. At the counter: stay while there is something to hand over, or gold to take or on its way.
    if (keep(Goal::Store))
        for (economy::StoreController* store : stores) {
            if (store != _target || store->InsideOwner() != &owner) continue;
            const int coins = store->paymentStack ? store->paymentStack->LandedCount() : 0;
            if (coins != _paymentSeen || coins == 0) {
                _paymentSeen = coins;
                _paymentSince = now;
            }
            if (coins > 0 && now - _paymentSince > kStaleGoldSeconds) {
                // The handover that started when we came in is over; come in again for these.
                _reenterUntil = now + kStepOutSeconds;
                _paymentSince = now;
            }
            const bool coinsComing = store->paymentStack && store->paymentStack->Count() > coins;
            if (CarriesAnyOf(carried, CounterWants(*store)) || coins > 0 || coinsComing ||
                FirstClientPaying(*store))
                return storeChoice(store);
        }

    // 5. At a factory whose goods are wanted (or, before any store, any factory): fill the bag
    //    while goods lie there, or until it holds what the clients want of them.
    if (keep(Goal::Factory) && !bagFull)
        for (economy::FactoryController* factory : factories) {
            if (factory != _target || !factory->data || !Inside(factory->InsideCrews(), &crew)) continue;
            const std::string& type = factory->data->itemData.type;
            const bool useful = stores.empty() || wanted.count(type);
            const int lying = factory->stack ? factory->stack->LandedCount() : 0;
            const int have = carried.count(type) ? carried.at(type) : 0;
            const int need = wanted.count(type) ? wanted.at(type) : 0;
            if (useful && (lying > 0 || have < need)) return factoryChoice(factory);
        }

    // 6. Goods the ship at a counter wants, to that counter; else gold lying on a counter.
    for (economy::StoreController* store : stores)
        if (CarriesAnyOf(carried, CounterWants(*store))) return storeChoice(store);
    for (economy::StoreController* store : stores)
        if (store->paymentStack && store->paymentStack->LandedCount() > 0) return storeChoice(store);

    // 7. A bag no ship at a counter wants, full or mostly so, into the bin (until it is empty).
    stacks::TrashBinController* bin = engine.FindObjectOfType<stacks::TrashBinController>();
    if (bin && carriedCount > 0 && !stores.empty() && !atCounters.empty() &&
        !CarriesAnyOf(carried, atCounters)) {
        const bool mostly = carriedCount * 2 >= bag->Capacity();
        if (bagFull || mostly || keep(Goal::TrashBin))
            return {Goal::TrashBin, bin->transform().Position(), bin};
    }

    // 8. Fetch: the good we are shortest of (the counters' first), from its factory with the most
    //    lying ready.
    if (!bagFull) {
        std::string best;
        int bestShort = 0;
        for (const auto& [type, amount] : atCounters.empty() ? wanted : atCounters) {
            const int shortBy = amount - (carried.count(type) ? carried.at(type) : 0);
            if (shortBy > bestShort) {
                bestShort = shortBy;
                best = type;
            }
        }
        economy::FactoryController* pick = nullptr;
        for (economy::FactoryController* factory : factories) {
            if (!factory->data) continue;
            const std::string& type = factory->data->itemData.type;
            // With nothing wanted yet (no store, no client), any factory will do.
            if (!best.empty() && type != best) continue;
            if (best.empty() && !wanted.empty() && !wanted.count(type)) continue;
            const int lying = factory->stack ? factory->stack->LandedCount() : 0;
            const int pickLying = pick && pick->stack ? pick->stack->LandedCount() : -1;
            if (!pick || lying > pickLying ||
                (lying == pickLying && Flat(position, factory->transform().Position()) <
                                           Flat(position, pick->transform().Position())))
                pick = factory;
        }
        if (pick) return factoryChoice(pick);
    }

    // 9. Nothing to fetch: wait at a counter with what we carry.
    if (!stores.empty() && carriedCount > 0) return storeChoice(stores.front());
    return {};
}

void RaftPilot::TouchOnce(Engine& engine, double now) {
    // A player's first touch lands on the lower part of the screen, where the stick lives; it is
    // what takes the "drag to move" hint away.
    platform::Input& input = engine.input();
    if (_touchedAt < 0) {
        _touchedAt = now;
        input.PointerDown({input.screenSize.x * 0.5f, input.screenSize.y * 0.8f});
    } else if (!_released && now - _touchedAt >= kTouchSeconds) {
        _released = true;
        input.PointerUp();
    }
}

void RaftPilot::Tap(Engine& engine, double now) {
    // An advertisement on screen: close it once allowed (a rewarded one only after its end).
    if (auto* ad = engine.FindObjectOfType<publisher::AdScreen>(); ad && !ad->closed()) {
        if (_adSeenAt < 0) _adSeenAt = now;
        const bool rewarded = ad->options().format == publisher::AdFormat::Rewarded;
        const bool done = rewarded ? ad->completed() : ad->CanClose();
        if (done && now - _adSeenAt >= kReadPanelSeconds)
            if (platform::Button* close = ad->closeButton(); close && close->Click()) {
                _adSeenAt = -1.0;
            }
        return;
    }
    _adSeenAt = -1.0;

    economy::RewardedPanel* panel = engine.FindObjectOfType<economy::RewardedPanel>();
    if (!panel || !panel->Visible()) {
        _panelSeenAt = -1.0;
        return;
    }
    if (_panelSeenAt < 0) _panelSeenAt = now;
    if (now - _panelSeenAt < kReadPanelSeconds) return;
    // Watch when the panel is the one we came for; otherwise say no.
    if (_goal == Goal::RewardedPoint) {
        if (platform::Button* watch = panel->rewardedButton.Get(); watch && watch->Click()) {
            _rewardedRetryAt = now + kRewardedRetrySeconds;
        }
    } else if (platform::Button* close = panel->closeButton.Get()) {
        close->Click();
    }
    _panelSeenAt = -1.0;
}

void RaftPilot::SetRoute(glm::vec3 from, const Choice& choice) {
    _route.clear();
    if (choice.goal == Goal::None) return;
    const glm::vec3 to = choice.destination;
    const bool fromSide = std::abs(from.x) > kWalkwayHalfWidth;
    const bool toSide = std::abs(to.x) > kWalkwayHalfWidth;
    const bool sameRow = fromSide && toSide && (from.x > 0) == (to.x > 0) && std::abs(from.z - to.z) < 0.6f;
    // Out of a building sideways into the walkway, along it, and sideways into the next one.
    if (fromSide && !sameRow) _route.push_back({0.0f, from.y, from.z});
    if (toSide && !sameRow) _route.push_back({0.0f, to.y, to.z});
    _route.push_back(to);
}

glm::vec2 RaftPilot::SteerAlong(glm::vec3 position, double now) {
    if (now < _reenterUntil) {
        // A step out toward the walkway, then the route brings us back in.
        const float out = _destination.x > 0 ? -1.0f : 1.0f;
        return {out, 0.0f};
    }
    while (_route.size() > 1 && Flat(position, _route.front()) < kPassRadius) {
        _route.erase(_route.begin());
        _bestDistance = 1e9f;
        _improvedAt = now;
    }
    if (_route.empty()) return glm::vec2(0.0f);
    const glm::vec3 waypoint = _route.front();
    const glm::vec2 to(waypoint.x - position.x, waypoint.z - position.z);
    const float distance = glm::length(to);
    const bool last = _route.size() == 1;
    if (last && distance < kStopRadius) return glm::vec2(0.0f);

    if (distance < _bestDistance - 0.25f) {
        _bestDistance = distance;
        _improvedAt = now;
    } else if (now - _improvedAt > kStuckSeconds) {
        // Something stands in the way (a bot, a corner): a sidestep, then on again. The route
        // starts afresh from here first: an earlier sidestep that landed inside a building can
        // never be reached, and stepping round it again and again held the player for minutes.
        SetRoute(position, Choice{_goal, _destination, _target});
        const glm::vec2 ahead(_route.front().x - position.x, _route.front().z - position.z);
        if (glm::length(ahead) < 1e-3f) return glm::vec2(0.0f);
        const glm::vec2 side =
            glm::normalize(glm::vec2(-ahead.y, ahead.x)) * (_random.Chance(0.5f) ? 1.0f : -1.0f);
        // Never a step off the deck: a waypoint beyond the rail is one we can never reach.
        _route.insert(_route.begin(),
                      glm::vec3(std::clamp(position.x + side.x, -kDeckHalfWidth, kDeckHalfWidth), position.y,
                                std::clamp(position.z + side.y, -kDeckHalfLength, kDeckHalfLength)));
        _bestDistance = 1e9f;
        _improvedAt = now;
        return side;
    }
    const float speed = last ? std::min(1.0f, distance / kEaseRadius) : 1.0f;
    return to / distance * speed;
}

}  // namespace driftwood::autopilot
