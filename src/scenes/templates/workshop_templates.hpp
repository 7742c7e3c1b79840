// Workshop templates: the weapon workshop ("WeaponGenerator", an anvil and a furnace with two input
// piles, an output pallet of boxes and its upgrade pad) and the weapon box ("WeaponBox", the
// bare crate of the item templates with an emblem). Designer values come from
// content/workshop.json and the stack profiles of content/stacks.json.
#pragma once

namespace driftwood::platform {
class Resources;
}

namespace driftwood::scenes {

struct WorkshopTemplateNames {
    static constexpr const char* WeaponGenerator = "WeaponGenerator";
    static constexpr const char* WeaponBox = "WeaponBox";
    static constexpr const char* LevelUpBurst = "WorkshopLevelUp";
    // Designer lists of the workshop, found by name.
    static constexpr const char* LevelUpPrize = "weaponGeneratorLevelUpPrize";
    static constexpr const char* Recipes = "weaponGeneratorRecipes";
};

void RegisterWorkshopTemplates(platform::Resources& resources);

}  // namespace driftwood::scenes
