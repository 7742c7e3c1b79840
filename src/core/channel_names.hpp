// ChannelNames: the names under which the game's event channels are found in the signals
// registry. Every raiser and every listener of a channel names it from here, so a typo cannot
// split one channel into two. Add a channel's name here, and to All, when you add the channel: the
// running game refuses a channel under any other name (see SignalRegistry::DeclareChannelNames).
#pragma once

#include <array>

namespace driftwood::core {

struct ChannelNames {
    // SignalChannel: the store saw the player arrive with a full bag nobody in the queue wants
    // (and the trash bin was never used); the bin shows its warning.
    static constexpr const char* CantSellEvent = "cantSellEvent";
    // SignalChannel: the player's first touch of this run (raised once; the tutorial waits on it).
    static constexpr const char* FirstTimeClickEvent = "firstTimeClickEvent";
    // SignalChannels of the battle flow: a battle starts, a battle ends (GameManager's fields).
    static constexpr const char* BattleStartedEvent = "battleStartedEvent";
    static constexpr const char* BattleEndEvent = "battleEndEvent";
    // SignalChannels of the chapter map: the battle button opens it, a launched raft (or its close
    // button) closes it.
    static constexpr const char* OpenBattleMapEvent = "openBattleMapEvent";
    static constexpr const char* CloseBattleMapEvent = "closeBattleMapEvent";
    // SignalChannels of the enemy raft: its last enemy died; it started to sink.
    static constexpr const char* WholeCrewDied = "wholeCrewDied";
    static constexpr const char* SinkEvent = "sinkEvent";
    // SignalChannel: a store's client got its whole order (the feedback router plays a sound).
    static constexpr const char* OrderCompleteEvent = "orderCompleteEvent";
    // StackItemChannel: a factory made an item (still hidden); the feedback router listens.
    static constexpr const char* GenerateItemEvent = "generateItemEvent";
    // IntChannel: an unlock point was paid and opened its building; carries the slot id.
    static constexpr const char* UnlockEvent = "onUnlock";
    // SignalChannel: the player stepped onto an unlock point (its ownerTriggerEvent).
    static constexpr const char* OwnerTriggerEvent = "ownerTriggerEvent";
    // ObjectChannel (Channel<GameObject*>): a landed melee strike, with the struck collider's object.
    static constexpr const char* HitEvent = "hitEvent";
    // SignalChannel: a crew candidate became a bot crew member.
    static constexpr const char* CrewGenerateEvent = "crewGenerateEvent";
    // StackItemChannel: an item handed from one holder to another (a character's bag, a station);
    // the feedback router plays the take sound of its type.
    static constexpr const char* ItemTransferEvent = "itemTransferEvent";
    // SignalChannel: the crew's strength changed (a hire); the chapter map refreshes its enemy
    // information when it listens.
    static constexpr const char* EnemyInfosRefreshEvent = "enemyInfosRefreshEvent";
    // BoolChannel: battle mode switched on or off (the feedback router listens).
    static constexpr const char* IsBattleMode = "isBattleMode";
    // SignalChannels of the upgrade panel: its button opens it; a bought level; a rewarded ad
    // for a level starts and ends (the panel locks its rows meanwhile).
    static constexpr const char* OpenUpgradePanelEvent = "openUpgradePanelEvent";
    static constexpr const char* UpgradeItemEvent = "upgradeItemEvent";
    static constexpr const char* LockForRewardedAdsEvent = "lockForRewardedAdsEvent";
    static constexpr const char* UnLockForRewardedAdsEvent = "unLockForRewardedAdsEvent";
    // SignalChannel of the front end: the login's name was submitted.
    static constexpr const char* NameSubmitted = "nameSubmitted";

    static constexpr std::array All = {CantSellEvent,
                                       FirstTimeClickEvent,
                                       BattleStartedEvent,
                                       BattleEndEvent,
                                       OpenBattleMapEvent,
                                       CloseBattleMapEvent,
                                       WholeCrewDied,
                                       SinkEvent,
                                       OrderCompleteEvent,
                                       GenerateItemEvent,
                                       UnlockEvent,
                                       OwnerTriggerEvent,
                                       HitEvent,
                                       CrewGenerateEvent,
                                       ItemTransferEvent,
                                       EnemyInfosRefreshEvent,
                                       IsBattleMode,
                                       OpenUpgradePanelEvent,
                                       UpgradeItemEvent,
                                       LockForRewardedAdsEvent,
                                       UnLockForRewardedAdsEvent,
                                       NameSubmitted};
};

}  // namespace driftwood::core
