// WorkshopSettings: the weapon workshop's designer values, read from content/workshop.json: the
// production pace, the hand-out pace and the recipe of every level. Recipes are checked against
// what the game assumes (level L yields the weapon of value L + 1, one or two goods each, one recipe
// per level that can be reached); a bad recipe is reported with its file and field and the
// built-in recipes are used instead.
#pragma once

#include <vector>

#include "economy/recipe_data.hpp"

namespace driftwood::platform {
class Content;
}

namespace driftwood::economy {

struct WorkshopSettings {
    float generateInterval = 2.0f;
    float collectItemFrequency = 0.5f;
    std::vector<RecipeData> recipes = BuiltInRecipes();

    static std::vector<RecipeData> BuiltInRecipes();
    // `levelCount` is the length of the level-up price list: levels 0..levelCount need recipes.
    static WorkshopSettings Read(platform::Content* content, int levelCount);
};

}  // namespace driftwood::economy
