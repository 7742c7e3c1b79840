// UnlockItemKeys: what an unlock point builds when it is paid. Each key also names the template of
// the building (a factory's key is its template name too).
#pragma once

#include <string_view>

namespace driftwood::core {

struct UnlockItemKeys {
    static constexpr const char* Store = "Store";
    static constexpr const char* FishFactory = "FishFactory";
    static constexpr const char* WoodFactory = "WoodFactory";
    static constexpr const char* MetalFactory = "MetalFactory";
    static constexpr const char* CrewHR = "CrewHR";
    static constexpr const char* WeaponGenerator = "WeaponGenerator";
    static constexpr const char* BattleTrigger = "BattleTrigger";

    static bool IsKnown(std::string_view key) {
        for (const char* known :
             {Store, FishFactory, WoodFactory, MetalFactory, CrewHR, WeaponGenerator, BattleTrigger})
            if (key == known) return true;
        return false;
    }
};

}  // namespace driftwood::core
