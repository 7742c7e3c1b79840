// The keys a whole save writes, in the order SaveToPrefsStore writes them, spelled out here so a
// renamed key fails the tests instead of orphaning players' saves. "login" (Init's) and
// "saveInfo" (the store's own record) come on top.
#pragma once
#include <string>
#include <vector>

namespace driftwood::testing {

// Lists the names under which a whole save is stored, split into plain integers and JSON texts.
// Tests can compare a store with these lists, so both the spelling and the position of an entry
// matter. A value added to the save needs its key here at the place where it is written. The
// spelling follows the store and not the code: the key is didUseTrashBin, while the field in the
// world is called didUsedTrashBin.
inline const std::vector<std::string> kSavedIntKeys = {"sound",
                                                       "music",
                                                       "vibration",
                                                       "playerLevel",
                                                       "clientLevel",
                                                       "onboarding",
                                                       "didUseTrashBin",
                                                       "playerGoldAmount",
                                                       "battleID",
                                                       "isUpgradeActive",
                                                       "selfStackSizeUpgradeIndex",
                                                       "crewStackSizeUpgradeIndex",
                                                       "fishFactoryStackSizeUpgradeIndex",
                                                       "woodFactoryStackSizeUpgradeIndex",
                                                       "metalFactoryStackSizeUpgradeIndex",
                                                       "swordUpgradeLevel",
                                                       "shieldUpgradeLevel",
                                                       "helmetUpgradeLevel",
                                                       "canUpgradeSword",
                                                       "canUpgradeShield",
                                                       "canUpgradeHelmet",
                                                       "canUpgradeWoodStack",
                                                       "canUpgradeMetalStack"};
// These ten keys hold structured data as JSON, apart from the 23 integers above. String comparison
// minds upper and lower case, so ChapterStatus must keep its capital although the other keys start
// with a small letter.
inline const std::vector<std::string> kSavedJsonKeys = {
    "ChapterStatus", "groundGoldStack", "playerCrewData", "unlockPointData", "storeData",
    "factoryData",   "hireData",        "crewData",       "weaponGenerator", "battleTrigger"};

}  // namespace driftwood::testing
