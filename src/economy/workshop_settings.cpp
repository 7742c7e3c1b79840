// Reading and checking the workshop's designer values.
#include "economy/workshop_settings.hpp"

#include <algorithm>
#include <string>

#include "core/item_types.hpp"
#include "platform/content/content.hpp"

namespace driftwood::economy {

namespace {
// Loads the designer values from the content file, starting from usable defaults so that a failed
// check leaves a working setting in place. The two paces are judged one by one, while the recipe
// list is all or nothing: one bad entry keeps the whole built-in list. The recipes therefore wait
// in a local list and replace the defaults only once all their checks have passed.
constexpr const char* kFile = "workshop";
}

// Indexed by level, with two goods each and no Metal at level 0, so the list obeys the per-recipe
// checks in Read.
std::vector<RecipeData> WorkshopSettings::BuiltInRecipes() {
    using core::ItemTypes;
    using core::WeaponType;
    return {
        {{{ItemTypes::Fish, 3}, {ItemTypes::Wood, 2}}, WeaponType::Sword},
        {{{ItemTypes::Wood, 3}, {ItemTypes::Metal, 2}}, WeaponType::SwordShield},
        {{{ItemTypes::Fish, 3}, {ItemTypes::Metal, 3}}, WeaponType::SwordShieldHelmet},
    };
}

WorkshopSettings WorkshopSettings::Read(platform::Content* content, int levelCount) {
    WorkshopSettings s;
    // No content or no file is not reported as an error; the defaults are returned as they are.
    if (!content || !content->HasFile(kFile)) return s;
    s.generateInterval = content->Require<float>(kFile, "generateInterval", s.generateInterval);
    s.collectItemFrequency = content->Require<float>(kFile, "collectItemFrequency", s.collectItemFrequency);
    if (s.generateInterval <= 0.0f) {
        content->Error(kFile, "generateInterval", "must be above 0");
        s.generateInterval = WorkshopSettings{}.generateInterval;
    }
    if (s.collectItemFrequency <= 0.0f) {
        content->Error(kFile, "collectItemFrequency", "must be above 0");
        s.collectItemFrequency = WorkshopSettings{}.collectItemFrequency;
    }
    std::vector<RecipeData> recipes = content->ReadList<RecipeData>(kFile, "recipes");
    // Levels start at 0, so 2 prices need 3 recipes. A wrong count also skips the per-recipe
    // checks below.
    bool ok = static_cast<int>(recipes.size()) == levelCount + 1;
    if (!ok)
        content->Error(kFile, "recipes",
                       "needs one recipe per level: " + std::to_string(levelCount + 1) + " for " +
                           std::to_string(levelCount) + " level-up prices");
    // The loop ends after the first bad recipe, but that recipe still goes through all its checks,
    // so one pass can report several errors for it.
    for (std::size_t level = 0; ok && level < recipes.size(); ++level) {
        const RecipeData& recipe = recipes[level];
        const std::string at = "recipes[" + std::to_string(level) + "]";
        // Each level makes the next piece; the levels past the last piece temper it and keep making it.
        const int top = static_cast<int>(core::WeaponType::SwordShieldHelmet);
        // With a top value of 3, levels 0, 1, 2 and 3 expect weapons 1, 2, 3 and 3.
        const int expected = std::min(static_cast<int>(level) + 1, top);
        if (static_cast<int>(recipe.finalProduct) != expected) {
            content->Error(
                kFile, at + ".finalProduct",
                "level " + std::to_string(level) + " must yield weapon " + std::to_string(expected));
            ok = false;
        }
        if (recipe.requirements.empty() || recipe.requirements.size() > 2) {
            content->Error(kFile, at + ".requirements",
                           "needs one or two goods (the workshop has two inputs)");
            ok = false;
        }
        for (const core::Product& good : recipe.requirements) {
            const bool known = good.type == core::ItemTypes::Fish || good.type == core::ItemTypes::Wood ||
                               good.type == core::ItemTypes::Metal;
            // Metal comes after the workshop: the first recipe must do without it.
            if (!known || good.amount < 1 || (level == 0 && good.type == core::ItemTypes::Metal)) {
                content->Error(
                    kFile, at + ".requirements",
                    "each good must be Fish, Wood or Metal (no Metal at level 0), amount at least 1");
                ok = false;
            }
        }
    }
    if (ok) s.recipes = std::move(recipes);
    return s;
}

}  // namespace driftwood::economy
