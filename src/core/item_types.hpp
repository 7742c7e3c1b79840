// ItemTypes: the item type strings every stack and station compares (exactly, case-sensitive).
// Each also names the item's template object and, for goods, its order icon "OrderIcons/" + type.
#pragma once

namespace driftwood::core {

struct ItemTypes {
    static constexpr const char* Gold = "Gold";
    static constexpr const char* Wood = "Wood";
    static constexpr const char* Metal = "Metal";
    static constexpr const char* Fish = "Fish";
    static constexpr const char* WeaponBox = "WeaponBox";
    static constexpr const char* CrewHRItem = "CrewHRItem";
    static constexpr const char* Client = "Client";
};

}  // namespace driftwood::core
