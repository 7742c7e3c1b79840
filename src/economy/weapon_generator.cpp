// The weapon workshop: goods in, weapon boxes out, boxes to the weaker characters, level-ups.
#include "economy/weapon_generator.hpp"

#include <algorithm>
#include <memory>

#include "characters/crew_controller.hpp"
#include "characters/owner_controller.hpp"
#include "core/crew_data.hpp"
#include "core/item_types.hpp"
#include "economy/weapon_controller.hpp"
#include "economy/weapon_generator_upgrade.hpp"
#include "platform/animation/animator.hpp"
#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/rendering/mesh_renderer.hpp"
#include "platform/routines/routine.hpp"
#include "platform/services/random.hpp"
#include "platform/tweens/tweens.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "stacks/stack_controller.hpp"
#include "stacks/stack_item.hpp"
#include "stacks/station_triggers.hpp"

namespace driftwood::economy {

using namespace platform;
using characters::CrewController;
using stacks::StackController;
using stacks::StackItem;

namespace {
// Runs the workshop as three endless routines that share the stacks, the current recipe and the
// list of characters inside the trigger. One moves goods from the characters to the input stacks,
// one uses up landed goods and has a box made, and one hands landed boxes to characters whose
// weapon is below the recipe's product. Init binds the saved record and calls StartUp, which picks
// the recipe and starts the routines. A level-up stops them, waits a second, empties the stacks
// and goes through StartUp again.
const char* const kPrefix = "OrderIcons/";
}

characters::OwnerController* WeaponGenerator::Owner() const {
    return _owner.Get();
}

// There is one price for each step up, so the count is also the highest level that can be bought:
// two prices allow levels 0, 1 and 2.
int WeaponGenerator::LevelCount() const {
    return levelUpPrize ? static_cast<int>(levelUpPrize->Count()) : 0;
}

// Gives null for an index past the scene's stacks as well as for an emptied reference, so a record
// or recipe may list more goods than there are stacks. Callers test for null.
StackController* WeaponGenerator::Input(std::size_t index) const {
    return index < receivedItemStacks.size() ? receivedItemStacks[index].Get() : nullptr;
}

void WeaponGenerator::Init(core::WeaponGeneratorData& record) {
    data = &record;
    record.view = this;
    if (StackController* output = generatedItemStack.Get()) output->Init(record.generatedItemStack);
    for (std::size_t i = 0; i < record.receivedItemStacks.size(); ++i) {
        if (StackController* input = Input(i)) {
            input->Init(*record.receivedItemStacks[i]);
            // Inputs stay hidden until SetLevelInfo shows those that the recipe needs.
            input->gameObject().SetActive(false);
        }
    }
    _insideCrews.clear();
    // The speed is the inverse of the interval, so a run of the animation stretches with it: 2
    // seconds give a speed of 0.5. The floor of 0.01 avoids a division by zero and caps the speed
    // at 100.
    if (Animator* animator = factoryAnimator.Get())
        animator->SetFloat(AnimationSpeedKey, 1.0f / std::max(0.01f, generateInterval.Value()));
    if (WeaponGeneratorUpgrade* pad = upgradeController.Get())
        _levelUp = pad->OnLevelUp.Connect([this] { OnLevelUp(); });
    if (workshopLevel) workshopLevel->Set(record.level);
    StartUp();
}

// Runs after Init and after each level-up. The routines of the previous level must already be
// stopped, or two sets would work on the same stacks.
void WeaponGenerator::StartUp() {
    if (!data) return;
    if (!recipeValueList || data->level < 0 || data->level >= static_cast<int>(recipeValueList->Count())) {
        Log::Error("Workshop level {} has no recipe ({} recipes): the workshop stands still", data->level,
                   recipeValueList ? recipeValueList->Count() : 0);
        _recipe = nullptr;
        return;
    }
    _recipe = &(*recipeValueList)[static_cast<std::size_t>(data->level)];
    if (WeaponGeneratorUpgrade* pad = upgradeController.Get()) {
        // At the last level there is no price left to pay, so the pad is hidden and not
        // initialised.
        if (data->level < LevelCount()) {
            pad->gameObject().SetActive(true);
            pad->Init(*data);
        } else {
            pad->gameObject().SetActive(false);
        }
    }
    SetLevelInfo();
    StartRoutine(GenerateWeaponProgress());
    StartRoutine(GiveWeaponProgress());
    StartRoutine(ReceiveRecipeItemsProgress());
    UpgradeVisual(data->level);
}

// Hides every input and icon first and then shows those of the recipe, so nothing stays visible
// from a previous level that needed more goods. Requirement i belongs to input i and icon i.
void WeaponGenerator::SetLevelInfo() {
    for (const Ref<StackController>& input : receivedItemStacks)
        if (input) input->gameObject().SetActive(false);
    for (const Ref<Image>& icon : recipeItemIcons)
        if (icon) icon->gameObject().SetActive(false);
    const std::size_t count = _recipe ? _recipe->requirements.size() : 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (i < recipeItemIcons.size() && recipeItemIcons[i]) {
            recipeItemIcons[i]->sprite = kPrefix + _recipe->requirements[i].type;
            recipeItemIcons[i]->gameObject().SetActive(true);
        }
        if (StackController* input = Input(i)) input->gameObject().SetActive(true);
    }
    if (GameObject* plus = plusIcon.Get()) plus->SetActive(count >= 2);
    // Levels count from 0 in the record and from 1 on the label, so level 0 reads "L.1".
    if (Text* text = levelInfoText.Get()) text->text = "L." + std::to_string((data ? data->level : 0) + 1);
}

// Builds the look up to the given level, not just the last step, so a record restored at level 2
// gets the material and both parts in one call.
void WeaponGenerator::UpgradeVisual(int level) {
    if (level <= 0) {
        if (MeshRenderer* body = bodyMesh.Get(); body && level1Material) body->material = level1Material;
        return;
    }
    if (level2Material) {
        if (MeshRenderer* body = bodyMesh.Get()) body->material = level2Material;
        for (const Ref<MeshRenderer>& head : headMeshes)
            if (head) head->material = level2Material;
    }
    if (GameObject* part = level2Part.Get()) part->SetActive(true);
    if (GameObject* part = level3Part.Get(); part && level >= 2) part->SetActive(true);
}

void WeaponGenerator::SpawnItem() {
    StackController* output = generatedItemStack.Get();
    if (!output) return;
    auto record = std::make_shared<core::StackItemData>();
    record->type = core::ItemTypes::WeaponBox;
    StackItem& box = output->GenerateItem(std::move(record));
    // The box is placed at the workshop's origin before the stack takes it, so that is where it
    // starts from.
    box.transform().SetParent(&transform(), false);
    box.transform().SetLocalPosition(glm::vec3(0.0f));
    output->AddItem(&box);
}

void WeaponGenerator::OnLevelUp() {
    if (!data) return;
    data->level += 1;
    if (GameObject* part = level2Part.Get(); part && !upgradeParticle.empty()) {
        if (GameObject* effect = engine().Instantiate(upgradeParticle)) {
            effect->transform().SetPosition(part->transform().Position());
            effect->transform().SetLocalRotation(part->transform().LocalRotation());
        }
    }
    UpgradeVisual(data->level);
    if (data->level == 1 && canUpgradeShield) canUpgradeShield->Set(true);
    if (data->level == 2 && canUpgradeHelmet) canUpgradeHelmet->Set(true);
    // WeaponControllers that listen to this value recompute their stats at once, a second before
    // the workshop itself works again.
    if (workshopLevel) workshopLevel->Set(data->level);
    // Ends the rounds in progress, which belong to the old recipe; StartUp begins new ones after
    // the delay.
    StopAllRoutines();
    Ref<WeaponGenerator> self = this;
    Tweens::DelayedCall(
        engine(), 1.0,
        [self] {
            if (!self || !self->data) return;
            // Inputs are matched to requirements by index and only counted, so goods left from the
            // old recipe would pass for those of the new one.
            if (StackController* output = self->generatedItemStack.Get()) output->Clear();
            for (const Ref<StackController>& input : self->receivedItemStacks)
                if (input) input->Clear();
            // After the level has risen to 1, the next price is entry 1 of the list. At the last
            // level there is no such entry, and the amount stays as it was.
            if (self->data->level < self->LevelCount())
                self->data->unlockGoldAmount =
                    (*self->levelUpPrize)[static_cast<std::size_t>(self->data->level)];
            self->StartUp();
        },
        true)
        .SetLink(gameObject());
}

Routine WeaponGenerator::ReceiveRecipeItemsProgress() {
    for (;;) {
        // Waiting a frame at the top keeps the continue below from looping forever within one
        // frame while nobody is inside.
        co_await NextFrame();
        std::erase_if(_insideCrews, [](const Ref<CrewController>& crew) { return !crew; });
        if (_insideCrews.empty() || !_recipe) continue;
        for (std::size_t i = 0; i < _recipe->requirements.size(); ++i) {
            StackController* input = Input(i);
            if (!input) continue;
            const std::string& type = _recipe->requirements[i].type;
            for (const Ref<CrewController>& crew : _insideCrews) {
                // Room is checked per item: a good never leaves a bag for a stack that is full.
                if (input->IsFull()) break;
                // A character gives at most one good of a type for each of its entries in the
                // list, so the load is shared: two characters listed once and a recipe of two
                // goods move up to four items in a pass.
                if (StackItem* item = crew ? crew->TakeItem(type) : nullptr) input->AddItem(item);
            }
        }
        co_await Wait(kReceivePassSeconds);
    }
}

Routine WeaponGenerator::GenerateWeaponProgress() {
    for (;;) {
        co_await NextFrame();
        co_await Until([this] { return generatedItemStack && !generatedItemStack->IsFull(); });
        co_await Wait(ItemGenerateDelay);
        if (!_recipe) co_return;
        // A copy, because the round is suspended several times below and should be checked and
        // paid against the same list.
        const std::vector<core::Product> needs = _recipe->requirements;
        if (!needs.empty()) {
            for (;;) {
                // Sleeps until some good has landed, then checks the full recipe at intervals. For
                // needs of 2 and 1 with 2 and 0 landed, this wait passes at once and the check
                // fails until the second good arrives.
                co_await Until([this, &needs] {
                    for (std::size_t i = 0; i < needs.size(); ++i)
                        if (StackController* input = Input(i); input && input->LandedCount() > 0) return true;
                    return false;
                });
                co_await Wait(kInputCheckSeconds);
                bool enough = true;
                for (std::size_t i = 0; i < needs.size(); ++i) {
                    StackController* input = Input(i);
                    // Counts landed goods only, so an item still on its way is not used up.
                    if (!input || input->LandedCount() < needs[i].amount) enough = false;
                }
                if (enough) break;
            }
            // Input(i) cannot be null here: the check above has just proved it, and nothing
            // suspends in between.
            for (std::size_t i = 0; i < needs.size(); ++i)
                for (int n = 0; n < needs[i].amount; ++n)
                    if (StackItem* used = Input(i)->TakeLastItem()) engine().Destroy(&used->gameObject());
        }
        // Cleared before the trigger is set; otherwise the true left by the previous round would
        // let the last wait pass at once.
        _isAnimationDone = false;
        if (Animator* animator = factoryAnimator.Get()) {
            animator->SetTrigger(AnimationKey);
        } else {
            // Without a model to animate the box still comes, on the same pace.
            co_await Wait(generateInterval.Value());
            SpawnItem();
            _isAnimationDone = true;
        }
        co_await Until([this] { return _isAnimationDone; });
    }
}

Routine WeaponGenerator::GiveWeaponProgress() {
    for (;;) {
        co_await Until([this] { return generatedItemStack && generatedItemStack->LandedCount() > 0; });
        std::erase_if(_insideCrews, [](const Ref<CrewController>& crew) { return !crew; });
        // Plain pointers are enough, since they are used before the routine suspends again. A
        // character can be listed more than once in _insideCrews, and the search keeps it from
        // having a better chance in the draw.
        std::vector<CrewController*> weaker;
        for (const Ref<CrewController>& crew : _insideCrews)
            if (crew->data && _recipe && crew->data->weapon.type < _recipe->finalProduct &&
                std::find(weaker.begin(), weaker.end(), crew.Get()) == weaker.end())
                weaker.push_back(crew.Get());
        if (weaker.empty()) {
            co_await NextFrame();
            continue;
        }
        CrewController* chosen =
            weaker[static_cast<std::size_t>(engine().random().Range(0, static_cast<int>(weaker.size())))];
        StackItem* box = generatedItemStack->TakeLastItem();
        auto* weapon = dynamic_cast<WeaponController*>(chosen->Weapon());
        if (box && weapon) {
            // EquipWeapon raises the record's type at once, so a character whose box is still
            // flying is no longer weaker and is not chosen for a second one.
            weapon->EquipWeapon(box, _recipe->finalProduct);
        } else if (box) {
            // A character without equipment cannot take it: the box goes back.
            generatedItemStack->AddItem(box);
        }
        co_await Wait(collectItemFrequency.Value());
    }
}

void WeaponGenerator::OnTriggerEnter(Collider& other) {
    auto* crew = stacks::StationTriggers::Character<CrewController>(other);
    if (!crew) return;
    // Adds one entry for each collider that enters, and OnTriggerExit removes one, so a character
    // with two colliders inside stays listed until both have left.
    _insideCrews.emplace_back(crew);
    if (auto* owner = stacks::StationTriggers::Character<characters::OwnerController>(other)) _owner = owner;
}

void WeaponGenerator::OnTriggerExit(Collider& other) {
    auto* crew = stacks::StationTriggers::Character<CrewController>(other);
    if (!crew) return;
    auto it = std::find(_insideCrews.begin(), _insideCrews.end(), crew);
    if (it != _insideCrews.end()) _insideCrews.erase(it);
    // Only the owner who was recorded clears the reference; another one leaving does not.
    if (auto* owner = stacks::StationTriggers::Character<characters::OwnerController>(other);
        owner && _owner == owner)
        _owner.Reset();
}

}  // namespace driftwood::economy
