// RecipeData: what one weapon costs at a workshop level and what it equips; RecipeDataList: one
// entry per level, indexed by the level. Designer data (content/workshop.json), read-only at run
// time.
#pragma once

#include <vector>

#include "core/product.hpp"
#include "core/weapon_type.hpp"
#include "platform/content/content_field.hpp"
#include "platform/signals/designer_list.hpp"

namespace driftwood::economy {

struct RecipeData {
    // Requirement i is collected in input stack i.
    std::vector<core::Product> requirements;
    core::WeaponType finalProduct = core::WeaponType::None;
};

inline void to_json(platform::Json& json, const RecipeData& recipe) {
    json = platform::Json::object();
    json["requirements"] = recipe.requirements;
    json["finalProduct"] = static_cast<int>(recipe.finalProduct);
}

inline void from_json(const platform::Json& json, RecipeData& recipe) {
    platform::RequireField(json, "requirements", recipe.requirements);
    int product = 0;
    platform::RequireField(json, "finalProduct", product);
    recipe.finalProduct = static_cast<core::WeaponType>(product);
}

using RecipeDataList = platform::DesignerList<RecipeData>;

}  // namespace driftwood::economy
