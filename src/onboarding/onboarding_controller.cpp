// The tutorial's sixteen steps.
#include "onboarding/onboarding_controller.hpp"

#include <algorithm>
#include <array>

#include "characters/crew_controller.hpp"
#include "characters/owner_controller.hpp"
#include "core/data_manager.hpp"
#include "core/shared_value_names.hpp"
#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"
#include "platform/services/analytics_reporter.hpp"
#include "platform/signals/signal_registry.hpp"
#include "stacks/stack_controller.hpp"

namespace driftwood::onboarding {

using namespace platform;

namespace {

constexpr std::array<std::string_view, OnBoardingController::kStepCount> kStepNames = {
    "ShowFishUnlock",
    "ShowStoreUnlock",
    "ShowHRUnlock",
    "ShowBattleTriggerUnlock",
    "IncrementClientLevelAfterUnlock",
    "ShowSecondFishUnlock",
    "ShowSecondStoreUnlock",
    "ShowWoodUnlock",
    "IncrementClientLevelAfterUnlock",
    "ShowSecondWoodFactory",
    "IncrementClientLevelAfterUnlock",
    "ShowWeaponGeneratorUnlock",
    "ShowMetalUnlock",
    "IncrementClientLevelAfterUnlock",
    "ShowSecondMetalFactory",
    "IncrementClientLevelAfterUnlock",
};

}  // namespace

void OnBoardingController::Start() {
    // Returning here leaves _steps empty, so a later StartCurrentStep finds no step to run either.
    if (!dataManager) {
        Log::Error("OnBoardingController has no world state; the tutorial does not run");
        return;
    }
    // Only empty fields are filled, so values wired beforehand win. The defaults point into the
    // world state, which must outlive this component.
    if (!clientLevel) clientLevel = &dataManager->clientLevel;
    if (!ownerGold) ownerGold = &dataManager->playerGoldAmount;
    if (!playerLevel) playerLevel = &dataManager->playerLevel;
    if (!isUpgradeActive) isUpgradeActive = &dataManager->isUpgradeActive;
    if (!canUpgradeWoodStack) canUpgradeWoodStack = &dataManager->canUpgradeWoodStack;
    if (!canUpgradeMetalStack) canUpgradeMetalStack = &dataManager->canUpgradeMetalStack;
    if (!canUpgradeSword) canUpgradeSword = &dataManager->canUpgradeSword;
    // Without a signals registry this stays null; InBattle then reads false and the wood step does
    // not wait for a battle to end.
    if (!isBattleMode)
        if (SignalRegistry* signals = engine().services().signals)
            isBattleMode = &signals->GetSharedBool(core::SharedValueNames::IsBattleMode);

    using C = OnBoardingController;
    // A step's position is what the saved playerLevel refers to, so inserting or reordering
    // entries makes existing saves resume at another step. The step numbers in ReopenLostPoints
    // follow these positions too and must change with them.
    _steps = {&C::ShowFishUnlock,
              &C::ShowStoreUnlock,
              &C::ShowHRUnlock,
              &C::ShowBattleTriggerUnlock,
              &C::IncrementClientLevelAfterUnlock,
              &C::ShowSecondFishUnlock,
              &C::ShowSecondStoreUnlock,
              &C::ShowWoodUnlock,
              &C::IncrementClientLevelAfterUnlock,
              &C::ShowSecondWoodFactory,
              &C::IncrementClientLevelAfterUnlock,
              &C::ShowWeaponGeneratorUnlock,
              &C::ShowMetalUnlock,
              &C::IncrementClientLevelAfterUnlock,
              &C::ShowSecondMetalFactory,
              &C::IncrementClientLevelAfterUnlock};
    // Only a load that lost records can leave a passed step's slot empty.
    if (!dataManager->KeysLostOnLoad().empty()) StartRoutine(ReopenLostPointsProgress());
    StartCurrentStep();
}

void OnBoardingController::StartCurrentStep() {
    if (!playerLevel) return;
    const int level = playerLevel->Value();
    // Level 16, reached after the last step, falls out of range here, and that is how the tutorial
    // ends.
    if (level < 0 || level >= static_cast<int>(_steps.size())) return;
    _current = StartRoutine((this->*_steps[static_cast<std::size_t>(level)])());
}

void OnBoardingController::NextStep() {
    if (!playerLevel) return;
    // The level must rise before the start, because StartCurrentStep reads it to pick the step. A
    // second call from the same step would pass over one: from 4 the level would go to 6, and step
    // 5 would be counted as done.
    playerLevel->Add(1);
    StartCurrentStep();
}

Routine OnBoardingController::ReopenLostPointsProgress() {
    // Off the start pass: building scene objects belongs to the frame's routines.
    co_await NextFrame();
    ReopenLostPoints();
}

void OnBoardingController::ReopenLostPoints() {
    if (!playerLevel) return;
    core::UnlockPointHolder& h = dataManager->unlockPointHolder;
    struct Placed {
        int step;
        core::UnlockPointObject* point;
        bool rewarded;
    };
    // Steps 4, 8, 10, 13 and 15 have no row because they raise the client level and place nothing.
    // The last column marks the three points that OfferRewardedPoint opens.
    const Placed placed[] = {{0, &h.fishFactory, false},
                             {1, &h.store, false},
                             {2, &h.hr, false},
                             {3, &h.battleTrigger, false},
                             {5, &h.secondFishFactory, true},
                             {6, &h.secondStore, false},
                             {7, &h.woodFactory, false},
                             {9, &h.secondWoodFactory, true},
                             {11, &h.weaponGenerator, false},
                             {12, &h.metalFactory, false},
                             {14, &h.secondMetalFactory, true}};
    for (const Placed& p : placed) {
        // Steps not yet passed place their own points, so only earlier ones are checked. At level
        // 6 that means the rows for steps 0, 1, 2, 3 and 5.
        if (p.step >= playerLevel->Value() || !p.point->data) continue;
        if (dataManager->SlotTaken(p.point->data->slotID)) continue;
        Log::Warn(
            "the saved world has nothing on slot {} although the tutorial opened its {} point; "
            "the point is open again",
            p.point->data->slotID, p.point->data->unlockItemKey);
        // The mark has to be set before placing, as in OfferRewardedPoint. An open point without
        // it counts as one paid with gold and would hold back the steps that wait on
        // NoPaidPointOpen.
        if (p.rewarded) p.point->data->rewarded = true;
        Place(*p.point);
    }
}

// ---- Steps ----

Routine OnBoardingController::ShowFishUnlock() {
    // The gold is compared with what the player holds now, not with a total ever collected: 9
    // coins keep waiting, 10 go on.
    co_await Until([this] { return Gold() >= kGoldForFishFactory; });
    Place(dataManager->unlockPointHolder.fishFactory);
    Report(Events::Fish);
    NextStep();
}

Routine OnBoardingController::ShowStoreUnlock() {
    co_await Until([this] { return PlayerCarriesSomething(); });
    // The point is placed before NextStep because the following step waits for the list of open
    // points to be empty. Started first, it could find the list empty before the store's point was
    // in it.
    Place(dataManager->unlockPointHolder.store);
    Report(Events::Store);
    NextStep();
}

Routine OnBoardingController::ShowHRUnlock() {
    // The fish factory's and the store's points must both be gone from the open list before the
    // pause begins. The condition is not checked again after the pause.
    co_await Until([this] { return NoPointOpen(); });
    co_await Wait(settings.hrDelay);
    Place(dataManager->unlockPointHolder.hr);
    Report(Events::Hr);
    NextStep();
}

Routine OnBoardingController::ShowBattleTriggerUnlock() {
    co_await Until([this] { return NoPointOpen(); });
    // An empty list alone is not enough: the battle pad also needs at least one crew member in the
    // world state.
    co_await Until([this] { return HasCrew(); });
    co_await Wait(settings.battleTriggerDelay);
    Place(dataManager->unlockPointHolder.battleTrigger);
    // The flag drops as soon as the battle pad is placed, at step 3, although twelve more steps
    // follow.
    dataManager->onBoarding = false;
    Report(Events::Battle);
    NextStep();
}

// Shared by five positions in the step list; playerLevel alone tells them apart. Open
// advertisement offers do not delay the raise. Without a clientLevel only the raise is dropped and
// the tutorial still moves on.
Routine OnBoardingController::IncrementClientLevelAfterUnlock() {
    co_await Until([this] { return NoPaidPointOpen(); });
    if (clientLevel) clientLevel->Add(1);
    NextStep();
}

Routine OnBoardingController::ShowSecondFishUnlock() {
    co_await Until([this] { return NoPointOpen(); });
    // No upgrade flag goes with this offer, hence the null. OfferRewardedPoint calls NextStep
    // itself, so a call here would skip a step.
    co_await OfferRewardedPoint(dataManager->unlockPointHolder.secondFishFactory, nullptr,
                                Events::SecondFish);
}

Routine OnBoardingController::ShowSecondStoreUnlock() {
    co_await Until([this] { return NoPointOpen(); });
    co_await Wait(settings.secondStoreDelay);
    Place(dataManager->unlockPointHolder.secondStore);
    Report(Events::SecondStore);
    NextStep();
    // Runs as the tail of this step, after the next one has been started. No wait lies between the
    // two, so the raised level and the upgrade flag change in the same pass.
    if (isUpgradeActive) isUpgradeActive->Set(true);
}

Routine OnBoardingController::ShowWoodUnlock() {
    // The second fish factory's offer may still be open here. Waiting on NoPointOpen would tie the
    // wood factory to the player accepting an advertisement.
    co_await Until([this] { return NoPaidPointOpen(); });
    co_await Wait(settings.woodFactoryDelay);
    // The battle check comes after the pause so that a battle begun during those seconds still
    // holds the point back.
    co_await Until([this] { return !InBattle(); });
    Place(dataManager->unlockPointHolder.woodFactory);
    Report(Events::Wood);
    NextStep();
}

Routine OnBoardingController::ShowSecondWoodFactory() {
    co_await Until([this] { return NoPaidPointOpen(); });
    co_await OfferRewardedPoint(dataManager->unlockPointHolder.secondWoodFactory, canUpgradeWoodStack,
                                Events::SecondWood);
}

Routine OnBoardingController::ShowWeaponGeneratorUnlock() {
    // Only points paid with gold hold this step; an unanswered offer for the second wood factory
    // does not.
    co_await Until([this] { return NoPaidPointOpen(); });
    co_await Wait(settings.weaponGeneratorDelay);
    Place(dataManager->unlockPointHolder.weaponGenerator);
    Report(Events::Weapon);
    NextStep();
}

Routine OnBoardingController::ShowMetalUnlock() {
    co_await Until([this] { return NoPaidPointOpen(); });
    co_await Wait(settings.metalFactoryDelay);
    // The sword upgrade opens together with the metal factory's point, after the pause, not once
    // that factory is paid for.
    if (canUpgradeSword) canUpgradeSword->Set(true);
    Place(dataManager->unlockPointHolder.metalFactory);
    Report(Events::Metal);
    NextStep();
}

Routine OnBoardingController::ShowSecondMetalFactory() {
    co_await Until([this] { return NoPaidPointOpen(); });
    // After this offer one step remains, the last client level raise, which takes playerLevel from
    // 15 to 16.
    co_await OfferRewardedPoint(dataManager->unlockPointHolder.secondMetalFactory, canUpgradeMetalStack,
                                Events::SecondMetal);
}

// The point is held by reference across a wait, so it must outlive the routine; the callers pass
// members of the world state's holder. The event text must last as long, which the Events
// constants do.
Routine OnBoardingController::OfferRewardedPoint(core::UnlockPointObject& point, SharedBool* flag,
                                                 const char* event) {
    NextStep();
    // The frame's gap lets the next step look at the open points before this offer joins them.
    // ShowSecondStoreUnlock depends on it: it waits for no open point of either kind, so an offer
    // placed first would block it until answered.
    co_await NextFrame();
    if (flag) flag->Set(true);
    // Always an advertisement offer, and saved as one once open.
    point.data->rewarded = true;
    Place(point);
    Report(event);
}

// ---- Conditions and effects ----

bool OnBoardingController::NoPointOpen() const {
    // Counts advertisement offers as well, so a step waiting on this is held by an offer the
    // player leaves open. NoPaidPointOpen is the looser test.
    return dataManager->unlockPoint.list.empty();
}

bool OnBoardingController::NoPaidPointOpen() const {
    const auto& open = dataManager->unlockPoint.list;
    // An empty list passes, and null entries are ignored. One open offer alone gives true; adding
    // a point paid with gold gives false.
    return std::none_of(open.begin(), open.end(),
                        [](const auto& point) { return point && !point->rewarded; });
}

bool OnBoardingController::PlayerCarriesSomething() const {
    characters::OwnerController* player = Owner();
    characters::CrewController* crew = player ? player->crewController.Get() : nullptr;
    const stacks::StackController* bag = crew ? crew->bagStack.Get() : nullptr;
    // A missing player, crew controller or bag reads as carrying nothing, so the store step keeps
    // polling until all of them exist and the bag holds an item.
    return bag && bag->Count() > 0;
}

bool OnBoardingController::HasCrew() const {
    return !dataManager->crew.list.empty();
}

bool OnBoardingController::InBattle() const {
    return isBattleMode && isBattleMode->Value();
}

int OnBoardingController::Gold() const {
    return ownerGold ? ownerGold->Value() : 0;
}

void OnBoardingController::Place(core::UnlockPointObject& point) {
    dataManager->CreateUnlockPoint(point);
}

void OnBoardingController::Report(const char* event) {
    // Analytics is optional: without the service the event is dropped and the step carries on.
    if (AnalyticsReporter* analytics = engine().services().analytics) analytics->Report(event);
}

characters::OwnerController* OnBoardingController::Owner() const {
    return owner.Get();
}

}  // namespace driftwood::onboarding
