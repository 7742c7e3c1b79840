// OnBoardingController: the tutorial. It opens the raft one building at a time: each of its sixteen
// steps waits for something the player has done (gold collected, goods carried, every open point
// paid, a crew member hired), then places the next unlock point from the world's unlock point
// holder, reports an analytics event and moves on; on the way it raises the client level and
// unlocks the upgrade panel and single upgrades. It shows nothing itself: a new gold point draws
// the view to itself.
//
// Contract:
// - The step index is the world's saved playerLevel: after a restart the step at that index starts
//   again from its beginning (its waits run again; placing a point that is already open does
//   nothing), and values earlier steps raised come back from the save, not raised again.
// - At playerLevel 16 or more nothing starts; a step whose condition never holds waits for ever.
// - Fields left empty at the first frame are taken from the scene root controller (world state,
//   player) and from the world state's shared values; isBattleMode from the signals registry.
#pragma once

#include <string_view>
#include <vector>

#include "onboarding/onboarding_settings.hpp"
#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/routines/routine.hpp"
#include "platform/signals/shared_values.hpp"

namespace driftwood::core {
class DataManager;
class UnlockPointObject;
}  // namespace driftwood::core
namespace driftwood::characters {
class OwnerController;
}

namespace driftwood::onboarding {

class OnBoardingController : public platform::Component {
  public:
    static constexpr int kStepCount = 16;
    // Gold the player holds when the fish factory's point appears: the ten coins on the deck.
    static constexpr int kGoldForFishFactory = 10;

    // The analytics events, in the order the steps report them.
    struct Events {
        static constexpr const char* Fish = "unlock_fish";
        static constexpr const char* Store = "unlock_store";
        static constexpr const char* Hr = "unlock_hr";
        static constexpr const char* Battle = "unlock_battle";
        static constexpr const char* SecondFish = "unlock_second_fish";
        static constexpr const char* SecondStore = "unlock_second_store";
        static constexpr const char* Wood = "unlock_wood";
        static constexpr const char* SecondWood = "unlock_second_wood";
        static constexpr const char* Weapon = "unlock_weapon";
        static constexpr const char* Metal = "unlock_metal";
        static constexpr const char* SecondMetal = "unlock_second_metal";
    };

    platform::Ref<characters::OwnerController> owner;
    core::DataManager* dataManager = nullptr;
    platform::SharedInt* clientLevel = nullptr;
    platform::SharedInt* ownerGold = nullptr;
    platform::SharedInt* playerLevel = nullptr;
    platform::SharedBool* isBattleMode = nullptr;
    platform::SharedBool* isUpgradeActive = nullptr;
    platform::SharedBool* canUpgradeWoodStack = nullptr;
    platform::SharedBool* canUpgradeMetalStack = nullptr;
    platform::SharedBool* canUpgradeSword = nullptr;
    OnboardingSettings settings;

    // Builds the step list and starts the current step.
    void Start() override;

    // Points of steps already passed whose slot holds neither the point nor its building (a save
    // that lost a building's or the open points' record) are opened again, so play never dead-ends.
    // Start runs it a frame later when the load lost any saved record.
    void ReopenLostPoints();

    // The step at playerLevel, when there is one.
    void StartCurrentStep();
    // playerLevel + 1, then the step there. Each step calls it exactly once.
    void NextStep();

    // The routine of the step running now (ended once it moved on and finished its tail).
    const platform::RoutineHandle& currentStep() const { return _current; }

  private:
    using Step = platform::Routine (OnBoardingController::*)();

    platform::Routine ReopenLostPointsProgress();
    platform::Routine ShowFishUnlock();
    platform::Routine ShowStoreUnlock();
    platform::Routine ShowHRUnlock();
    platform::Routine ShowBattleTriggerUnlock();
    platform::Routine IncrementClientLevelAfterUnlock();
    platform::Routine ShowSecondFishUnlock();
    platform::Routine ShowSecondStoreUnlock();
    platform::Routine ShowWoodUnlock();
    platform::Routine ShowSecondWoodFactory();
    platform::Routine ShowWeaponGeneratorUnlock();
    platform::Routine ShowMetalUnlock();
    platform::Routine ShowSecondMetalFactory();

    // Shared tail of the three advertisement offers: the next step starts at once, and the offer
    // is placed a frame later, so it never holds that step up.
    platform::Routine OfferRewardedPoint(core::UnlockPointObject& point, platform::SharedBool* flag,
                                         const char* event);

    bool NoPointOpen() const;
    // No open point is paid with gold; open advertisement offers do not count.
    bool NoPaidPointOpen() const;
    bool PlayerCarriesSomething() const;
    bool HasCrew() const;
    bool InBattle() const;
    int Gold() const;
    void Place(core::UnlockPointObject& point);
    void Report(const char* event);
    characters::OwnerController* Owner() const;

    std::vector<Step> _steps;
    platform::RoutineHandle _current;
};

}  // namespace driftwood::onboarding
