// The raft pilot's crew errands: hiring, the workshop and the upgrade panel.
#include "autopilot/crew_pilot.hpp"

#include <algorithm>

#include "characters/crew_controller.hpp"
#include "characters/owner_controller.hpp"
#include "core/data_manager.hpp"
#include "economy/crew_hr_controller.hpp"
#include "economy/crew_hr_item.hpp"
#include "economy/factory_controller.hpp"
#include "economy/random_position_selector.hpp"
#include "economy/upgrade_item.hpp"
#include "economy/upgrade_panel.hpp"
#include "economy/weapon_generator.hpp"
#include "economy/weapon_generator_upgrade.hpp"
#include "platform/engine/engine.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "stacks/stack_controller.hpp"

namespace driftwood::autopilot {

using platform::Engine;

namespace {

// A person reads the panel before tapping, and looks at the new level before closing it.
constexpr double kReadSeconds = 0.6;
constexpr double kLookSeconds = 1.2;

int Gold(const characters::OwnerController& owner) {
    return owner.gold ? owner.gold->Value() : 0;
}

// Counts single items of one type, since the bag can hold several types at once.
int Carrying(const stacks::StackController& bag, const std::string& type) {
    int count = 0;
    for (const auto& item : bag.Data().itemData)
        if (item && item->type == type) ++count;
    return count;
}

}  // namespace

// Looks only at the first workshop. The result is empty when there is no recipe, nobody needs the
// weapon, finished boxes are waiting or the inputs are full.
std::string CrewPilot::NeededGood(Engine&, core::DataManager& world) const {
    if (world.weaponGenerator.list.empty()) return {};
    economy::WeaponGenerator* workshop = world.weaponGenerator.list.front()->view.Get();
    const economy::RecipeData* recipe = workshop ? workshop->Recipe() : nullptr;
    if (!recipe) return {};
    // The player counts as well as the crew: one weapon type that compares below the product is
    // enough to keep the workshop supplied.
    bool needed = world.playerCrewData.weapon.type < recipe->finalProduct;
    for (const auto& bot : world.crew.list)
        if (bot && bot->crewData.weapon.type < recipe->finalProduct) needed = true;
    // Boxes waiting are enough for now.
    const stacks::StackController* output = workshop->generatedItemStack.Get();
    if (!needed || (output && output->Count() > 0)) return {};
    std::string shortest;
    int shortBy = 0;
    // Requirements and input stacks are paired by index, so the loop stops at the end of the
    // shorter list.
    for (std::size_t i = 0; i < recipe->requirements.size() && i < workshop->receivedItemStacks.size(); ++i) {
        const stacks::StackController* input = workshop->receivedItemStacks[i].Get();
        // An input stack that does not exist counts as empty. Needing 4 with 1 delivered leaves 3
        // missing.
        const int missing = recipe->requirements[i].amount - (input ? input->Count() : 0);
        // Starting from zero with a strict comparison skips filled inputs and keeps the earlier
        // good on a tie.
        if (missing > shortBy) {
            shortBy = missing;
            shortest = recipe->requirements[i].type;
        }
    }
    return shortest;
}

std::optional<CrewPilot::Choice> CrewPilot::Decide(Engine& engine, core::DataManager& world,
                                                   characters::OwnerController& owner,
                                                   std::optional<Errand> current, const void* currentTarget,
                                                   int reserve) {
    const int gold = Gold(owner);
    const int spare = gold - reserve;
    auto keeping = [&](Errand errand, const void* target) {
        return current && *current == errand && currentTarget == target;
    };

    // A candidate we can pay for, while the raft has room. One cheaper than the building being
    // saved for is worth taking first: another hand brings that building sooner.
    int savingForHire = 0;
    for (economy::CrewHRController* hr : engine.FindObjectsOfType<economy::CrewHRController>()) {
        economy::CrewHRItem* candidate = hr->FirstCandidate();
        if (!candidate || !candidate->data || candidate->data->payment <= 0) continue;
        if (hr->PromisedCrewCount() >= world.GetMaxCrewNumber()) continue;
        const int price = candidate->data->payment;
        savingForHire = std::max(savingForHire, price);
        const bool cheaperThanSaving = gold >= price && price * 2 <= reserve;
        if (spare >= price || cheaperThanSaving || (keeping(Errand::Hire, hr) && gold > 0))
            return Choice{Errand::Hire, hr->transform().Position(), hr};
    }

    _hireSaving = savingForHire;
    _padPrice = 0;
    _padMakesWeapons = false;
    // The workshop's next level.
    if (!world.weaponGenerator.list.empty()) {
        core::WeaponGeneratorData& record = *world.weaponGenerator.list.front();
        economy::WeaponGenerator* workshop = record.view.Get();
        economy::WeaponGeneratorUpgrade* pad = workshop ? workshop->upgradeController.Get() : nullptr;
        if (pad && pad->gameObject().activeInHierarchy()) {
            _padPrice = std::max(0, record.unlockGoldAmount);
            _padMakesWeapons =
                workshop->Recipe() && workshop->Recipe()->finalProduct < core::WeaponType::SwordShieldHelmet;
        }
        // A waiting candidate not much dearer than the level goes first: another hand earns more.
        const int hireFirst = savingForHire * 2 <= record.unlockGoldAmount * 3 ? savingForHire : 0;
        if (pad && pad->gameObject().activeInHierarchy() && record.unlockGoldAmount > 0 &&
            (spare - hireFirst >= record.unlockGoldAmount ||
             (keeping(Errand::WorkshopUpgrade, pad) && gold > 0)))
            return Choice{Errand::WorkshopUpgrade, pad->transform().Position(), pad};
    }

    // A weapon box waits and our own gear is weaker than it: stand in the workshop to be handed it.
    if (!world.weaponGenerator.list.empty())
        if (economy::WeaponGenerator* shop = world.weaponGenerator.list.front()->view.Get()) {
            const economy::RecipeData* makes = shop->Recipe();
            const stacks::StackController* boxes = shop->generatedItemStack.Get();
            if (makes && boxes && boxes->LandedCount() > 0 &&
                world.playerCrewData.weapon.type < makes->finalProduct) {
                const economy::RandomPositionSelector* spot = shop->botTargetPosition.Get();
                return Choice{Errand::WorkshopFeed,
                              spot ? spot->transform().Position() : shop->transform().Position(), shop};
            }
        }

    // Recipe goods to the workshop: fetched on an empty bag, delivered while carried.
    characters::CrewController* crew = owner.crewController.Get();
    stacks::StackController* bag = crew ? crew->bagStack.Get() : nullptr;
    const std::string good = NeededGood(engine, world);
    economy::WeaponGenerator* workshop =
        world.weaponGenerator.list.empty() ? nullptr : world.weaponGenerator.list.front()->view.Get();
    if (!bag || !workshop || good.empty()) {
        _feeding = false;
        return std::nullopt;
    }
    if (!_feeding && bag->Count() == 0) _feeding = true;
    if (!_feeding) return std::nullopt;
    const economy::RandomPositionSelector* spot = workshop->botTargetPosition.Get();
    const glm::vec3 atWorkshop = spot ? spot->transform().Position() : workshop->transform().Position();
    const economy::RecipeData* recipe = workshop->Recipe();
    bool carriesRecipe = false;
    for (const core::Product& need : recipe->requirements)
        if (Carrying(*bag, need.type) > 0) carriesRecipe = true;
    if (!bag->IsFull() && Carrying(*bag, good) < bag->Capacity() / 2 + 1) {
        for (economy::FactoryController* factory : engine.FindObjectsOfType<economy::FactoryController>())
            if (factory->data && factory->data->itemData.type == good) {
                const economy::RandomPositionSelector* area = factory->botTargetPosition.Get();
                return Choice{Errand::Fetch,
                              area ? area->transform().Position() : factory->transform().Position(), factory};
            }
    }
    if (carriesRecipe) return Choice{Errand::WorkshopFeed, atWorkshop, workshop};
    // Nothing of the recipe in hand and nowhere to fetch it: back to the stores.
    _feeding = false;
    return std::nullopt;
}

bool CrewPilot::Worth(const economy::UpgradeItem* item, double now, int reserve) const {
    if (!item || !item->IsEnoughGold()) return false;
    // An advertisement's level (open and not at the top, as IsEnoughGold says), not straight after a try.
    if (item->Price() == 0) return now >= _freeRetryAt;
    // Gold kept back for a candidate, and for the workshop's level while it still makes a better
    // weapon or is the cheaper buy: a person arms and grows the crew before polishing upgrades.
    const int keep = reserve + _hireSaving + (_padMakesWeapons || _padPrice <= item->Price() ? _padPrice : 0);
    return item->goldVariable && item->goldVariable->Value() - item->Price() >= keep;
}

void CrewPilot::TapUpgrades(Engine& engine, double now, int reserve) {
    economy::UpgradePanel* panel = engine.FindObjectOfType<economy::UpgradePanel>();
    if (!panel) return;
    platform::Button* show = panel->showButton.Get();
    if (!panel->IsOpen()) {
        _panelOpenedAt = -1.0;
        _bought = false;
        if (!show || !show->gameObject().activeInHierarchy()) return;
        for (const auto& item : panel->Items())
            if (Worth(item.Get(), now, reserve)) {
                show->Click();
                _panelOpenedAt = now;
                return;
            }
        return;
    }
    if (_panelOpenedAt < 0) _panelOpenedAt = now;
    if (now - _panelOpenedAt < kReadSeconds) return;
    if (!_bought) {
        // A level an advertisement pays for first, else the cheapest affordable one, on whichever
        // tab it sits.
        economy::UpgradeItem* pick = nullptr;
        for (const auto& item : panel->Items())
            if (Worth(item.Get(), now, reserve) && (!pick || item->Price() < pick->Price()))
                pick = item.Get();
        if (pick && pick->Price() == 0) _freeRetryAt = now + kFreeRetrySeconds;
        if (pick) {
            const platform::CanvasGroup* farm = panel->farmCanvasGroup.Get();
            const bool onFarm = farm && pick->transform().IsChildOf(farm->transform());
            if (onFarm != panel->IsShowFarmSide()) {
                platform::Image* tab = onFarm ? panel->farmButtonImage.Get() : panel->battleButtonImage.Get();
                if (platform::Button* button = tab ? tab->GetComponent<platform::Button>() : nullptr)
                    button->Click();
            }
            if (platform::Button* buy = pick->upgradeButton.Get()) buy->Click();
        }
        _bought = true;
        _panelOpenedAt = now;
        return;
    }
    if (now - _panelOpenedAt < kLookSeconds) return;
    for (platform::Button* button : panel->gameObject().GetComponentsInChildren<platform::Button>())
        if (button->gameObject().name == "Close") button->Click();
}

}  // namespace driftwood::autopilot
