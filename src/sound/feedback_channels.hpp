// FeedbackChannels: the names under which the event feedback router (HapticManager) finds what it
// listens to in the run's SignalRegistry, and the channel kinds. Senders get the same objects with
// signals.Get<Kind>(FeedbackChannels::...). Channel names are core::ChannelNames' own; a registry
// keeps one namespace per kind, so a BoolChannel and a SharedBool may share a name.
#pragma once

#include "core/channel_names.hpp"
#include "platform/signals/channel.hpp"

namespace driftwood::platform {
class GameObject;
}
namespace driftwood::stacks {
class StackItem;
}

namespace driftwood::sound {

// The same types as stacks::StackItemChannel and the combat hit channel: aliases, not new kinds.
using StackItemChannel = platform::Channel<stacks::StackItem*>;
// Carries the struck object.
using ObjectChannel = platform::Channel<platform::GameObject*>;

struct FeedbackChannels {
    // SharedInt: the player character's current health (changes come with the old value).
    static constexpr const char* Health = "playerHealth";
    // BoolChannel: battle mode changes (the router does nothing with it).
    static constexpr const char* BattleMode = core::ChannelNames::IsBattleMode;
    // IntChannel: an unlock point unlocked, with its slot id (the unlock point's onUnlock).
    static constexpr const char* UnlockEvent = core::ChannelNames::UnlockEvent;
    // StackItemChannel: an item arriving in a stack; which stacks feed it is scene wiring.
    static constexpr const char* ItemTransferEvent = core::ChannelNames::ItemTransferEvent;
    // SignalChannel: the player stepping onto an unlock point (its ownerTriggerEvent).
    static constexpr const char* UnlockTriggerEvent = core::ChannelNames::OwnerTriggerEvent;
    // SignalChannels of the battle flow.
    static constexpr const char* BattleStartEvent = core::ChannelNames::BattleStartedEvent;
    static constexpr const char* BattleEndEvent = core::ChannelNames::BattleEndEvent;
    static constexpr const char* WholeEnemyDieEvent = core::ChannelNames::WholeCrewDied;
    static constexpr const char* SinkEvent = core::ChannelNames::SinkEvent;
    // SignalChannel: a crew candidate joining the raft.
    static constexpr const char* CrewGenerateEvent = core::ChannelNames::CrewGenerateEvent;
    // SignalChannel: a client order completed at the store.
    static constexpr const char* OrderCompleteEvent = core::ChannelNames::OrderCompleteEvent;
    // ObjectChannel: a landed melee strike, with the struck object.
    static constexpr const char* HitEvent = core::ChannelNames::HitEvent;
    // StackItemChannel: a factory producing an item; which factories feed it is scene wiring.
    static constexpr const char* GenerateItemEvent = core::ChannelNames::GenerateItemEvent;
    // SharedBools of the saved settings.
    static constexpr const char* Music = "music";
    static constexpr const char* Sound = "sound";
    static constexpr const char* Vibration = "vibration";
};

}  // namespace driftwood::sound
