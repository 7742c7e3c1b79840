// SharedValueNames: the names under which the game's shared values are found in the signals
// registry. Code names a shared value from here, never by a literal, and the running game accepts no
// other name: a lookup by a name that is neither here nor declared by a content file's "shared"
// section is a broken contract (see SignalRegistry::DeclareSharedNames). Add a name here when you
// add a shared value.
#pragma once

#include <array>

namespace driftwood::core {

struct SharedValueNames {
    // The world state's values (DataManager), saved with the world.
    static constexpr const char* IsUpgradeActive = "isUpgradeActive";
    static constexpr const char* SelfStackSizeUpgradeIndex = "selfStackSizeUpgradeIndex";
    static constexpr const char* CrewStackSizeUpgradeIndex = "crewStackSizeUpgradeIndex";
    // A factory's is "<factory key, first letter lower-case>StackSizeUpgradeIndex".
    static constexpr const char* FishFactoryStackSizeUpgradeIndex = "fishFactoryStackSizeUpgradeIndex";
    static constexpr const char* WoodFactoryStackSizeUpgradeIndex = "woodFactoryStackSizeUpgradeIndex";
    static constexpr const char* MetalFactoryStackSizeUpgradeIndex = "metalFactoryStackSizeUpgradeIndex";
    static constexpr const char* SwordUpgradeLevel = "swordUpgradeLevel";
    static constexpr const char* ShieldUpgradeLevel = "shieldUpgradeLevel";
    static constexpr const char* HelmetUpgradeLevel = "helmetUpgradeLevel";
    static constexpr const char* CanUpgradeWoodStack = "canUpgradeWoodStack";
    static constexpr const char* CanUpgradeMetalStack = "canUpgradeMetalStack";
    static constexpr const char* CanUpgradeSword = "canUpgradeSword";
    static constexpr const char* CanUpgradeShield = "canUpgradeShield";
    static constexpr const char* CanUpgradeHelmet = "canUpgradeHelmet";
    static constexpr const char* Music = "music";
    static constexpr const char* Sound = "sound";
    static constexpr const char* Vibration = "vibration";
    static constexpr const char* PlayerLevel = "playerLevel";
    static constexpr const char* ClientLevel = "clientLevel";
    static constexpr const char* PlayerGoldAmount = "playerGoldAmount";
    static constexpr const char* BattleID = "battleID";
    // The first workshop's level, for the gear it tempers (not saved: the record holds it).
    static constexpr const char* WorkshopLevel = "workshopLevel";
    // The run's battle flag (not saved): true while a battle is on.
    static constexpr const char* IsBattleMode = "isBattleMode";
    // True while the player stands on the battle pad.
    static constexpr const char* InBattleTrigger = "inBattleTrigger";
    // The player character's health.
    static constexpr const char* PlayerHealth = "playerHealth";
    // The front-end profile's assets (frontend/frontend_names.hpp names them for that folder).
    static constexpr const char* UserModel = "userModel";
    static constexpr const char* LeagueModel = "leagueModel";
    static constexpr const char* ExperienceModel = "experienceModel";
    // Declared with their initial values by content files (world.json, frontend.json).
    static constexpr const char* CrewHrSpawnInterval = "crewHrSpawnInterval";
    static constexpr const char* MatchCount = "matchCount";

    static constexpr std::array All = {IsUpgradeActive,
                                       SelfStackSizeUpgradeIndex,
                                       CrewStackSizeUpgradeIndex,
                                       FishFactoryStackSizeUpgradeIndex,
                                       WoodFactoryStackSizeUpgradeIndex,
                                       MetalFactoryStackSizeUpgradeIndex,
                                       SwordUpgradeLevel,
                                       ShieldUpgradeLevel,
                                       HelmetUpgradeLevel,
                                       CanUpgradeWoodStack,
                                       CanUpgradeMetalStack,
                                       CanUpgradeSword,
                                       CanUpgradeShield,
                                       CanUpgradeHelmet,
                                       Music,
                                       Sound,
                                       Vibration,
                                       PlayerLevel,
                                       ClientLevel,
                                       PlayerGoldAmount,
                                       BattleID,
                                       WorkshopLevel,
                                       IsBattleMode,
                                       InBattleTrigger,
                                       PlayerHealth,
                                       UserModel,
                                       LeagueModel,
                                       ExperienceModel,
                                       CrewHrSpawnInterval,
                                       MatchCount};
};

}  // namespace driftwood::core
