// The saved keys the record fuzzer reads, by the first byte of its input (byte % count), so that
// seeds made from a real store (fuzz_seeds.cpp) land on the loader of their own key.
#pragma once

#include <array>
#include <string_view>

namespace driftwood::fuzz {

inline constexpr std::array<std::string_view, 14> SavedRecordKeys = {
    "groundGoldStack", "ChapterStatus", "playerCrewData", "unlockPointData", "storeData",
    "factoryData",     "hireData",      "crewData",       "weaponGenerator", "battleTrigger",
    "saveInfo",        "user",          "experience",     "league"};

}  // namespace driftwood::fuzz
