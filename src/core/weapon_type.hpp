// WeaponType: a fighter's equipment level. Each value includes the pieces of the ones below it, so
// comparisons are by number; saved as the number.
#pragma once

namespace driftwood::core {

enum class WeaponType : int {
    None = 0,
    Sword = 1,
    SwordShield = 2,
    SwordShieldHelmet = 3,
};

}  // namespace driftwood::core
