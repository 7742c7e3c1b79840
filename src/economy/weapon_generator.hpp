// WeaponGenerator: the weapon workshop. Characters inside hand over the current level's recipe
// goods into one or two input stacks; when every input holds enough the goods are consumed and the
// "generate" animation puts a weapon box on the output stack; characters inside whose equipment is
// weaker than the recipe's product get a box and are equipped. The upgrade pad beside it buys the
// next level: a new recipe, new looks, and the shield and helmet upgrades of the upgrade panel.
//
// Contract:
// - Init(record) is called once by the world builder; the record lives in the world state. The
//   output and input stacks are bound to its stack records.
// - The workshop runs for the scene's life, battles included. A level-up pauses it for 1 s of
//   real time and discards every box and every input good.
// - Receiving checks an input's room before each item it takes, so no good leaves a bag for a
//   stack that would refuse it.
// - The production animation's three hooks are ItemGenerateProcessStarted, SpawnItem and
//   ItemGenerateProcessEnded (the template wires the animator's events to them).
#pragma once

#include <string>
#include <vector>

#include "core/record_view.hpp"
#include "core/weapon_generator_data.hpp"
#include "economy/recipe_data.hpp"
#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/rendering/material.hpp"
#include "platform/signals/designer_list.hpp"
#include "platform/signals/refs.hpp"
#include "platform/signals/shared_values.hpp"
#include "platform/signals/subscription.hpp"

namespace driftwood::characters {
class CrewController;
class OwnerController;
}  // namespace driftwood::characters
namespace driftwood::platform {
class Routine;
class Animator;
class Image;
class MeshRenderer;
class Text;
}  // namespace driftwood::platform
namespace driftwood::stacks {
class StackController;
}

namespace driftwood::economy {

class RandomPositionSelector;
class WeaponGeneratorUpgrade;

class WeaponGenerator : public platform::Component, public core::RecordView<core::WeaponGeneratorData> {
  public:
    static constexpr float ItemGenerateDelay = 0.5f;
    static constexpr float kReceivePassSeconds = 0.6f;
    static constexpr float kInputCheckSeconds = 2.0f;
    static constexpr const char* AnimationKey = "generate";
    static constexpr const char* AnimationSpeedKey = "speed";

    core::WeaponGeneratorData* data = nullptr;
    platform::FloatRef generateInterval = platform::FloatRef::Constant(2.0f);
    platform::FloatRef collectItemFrequency = platform::FloatRef::Constant(0.5f);
    // Prices of the level-ups after the first, by the new level; its length is the number of levels.
    const platform::IntList* levelUpPrize = nullptr;
    const RecipeDataList* recipeValueList = nullptr;
    platform::Ref<WeaponGeneratorUpgrade> upgradeController;
    platform::Ref<stacks::StackController> generatedItemStack;
    platform::Ref<RandomPositionSelector> botTargetPosition;
    platform::Ref<platform::Text> levelInfoText;
    platform::Ref<platform::Animator> factoryAnimator;
    std::vector<platform::Ref<stacks::StackController>> receivedItemStacks;
    std::vector<platform::Ref<platform::Image>> recipeItemIcons;
    platform::Ref<platform::GameObject> plusIcon;
    platform::MaterialPtr level1Material;
    platform::MaterialPtr level2Material;
    platform::Ref<platform::GameObject> level2Part;
    platform::Ref<platform::GameObject> level3Part;
    // Template of the level-up effect; empty: none.
    std::string upgradeParticle;
    platform::Ref<platform::MeshRenderer> bodyMesh;
    std::vector<platform::Ref<platform::MeshRenderer>> headMeshes;
    platform::SharedBool* canUpgradeShield = nullptr;
    platform::SharedBool* canUpgradeHelmet = nullptr;
    // Follows the record's level (the fighters' gear is tempered by it); not saved, set at Init.
    platform::SharedInt* workshopLevel = nullptr;

    void Init(core::WeaponGeneratorData& record) override;
    void SetLevelInfo();
    void UpgradeVisual(int level);
    void OnLevelUp();

    // Hooks of the production animation.
    void ItemGenerateProcessStarted() { _isAnimationDone = false; }
    void SpawnItem();
    void ItemGenerateProcessEnded() { _isAnimationDone = true; }

    const RecipeData* Recipe() const { return _recipe; }
    const std::vector<platform::Ref<characters::CrewController>>& InsideCrews() const { return _insideCrews; }
    characters::OwnerController* Owner() const;
    // How many levels can be bought (the length of the level-up price list).
    int LevelCount() const;

    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

  private:
    void StartUp();
    platform::Routine ReceiveRecipeItemsProgress();
    platform::Routine GenerateWeaponProgress();
    platform::Routine GiveWeaponProgress();
    stacks::StackController* Input(std::size_t index) const;

    const RecipeData* _recipe = nullptr;
    std::vector<platform::Ref<characters::CrewController>> _insideCrews;
    platform::Ref<characters::OwnerController> _owner;
    bool _isAnimationDone = true;
    platform::Subscription _levelUp;
};

}  // namespace driftwood::economy
