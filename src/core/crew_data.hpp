// CrewData: a character that carries a stack and a weapon (the player or a bot crew member);
// saved as {"weapon","bagStackData"}.
#pragma once

#include "core/stack_data.hpp"
#include "core/weapon_data.hpp"
#include "platform/objects/ref.hpp"

namespace driftwood::characters {
class CrewController;
}

namespace driftwood::core {

struct CrewData {
    WeaponData weapon;
    // The carried stack.
    StackData bagStackData;
    // The live character built for this record; set by its Init, never saved.
    platform::Ref<characters::CrewController> view;
};

void to_json(platform::Json& json, const CrewData& crew);
void from_json(const platform::Json& json, CrewData& crew);

}  // namespace driftwood::core
