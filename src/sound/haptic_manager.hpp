// HapticManager: the event feedback router. It listens to the game's channels and to the player's
// health and turns them into sound effects and music changes through SoundManager; gameplay never
// plays sounds itself. Effects obey the `sound` switch and music the `music` switch, both read at
// the moment of each event. Gold pick-ups and hits are throttled to one per 0.1 s of game time;
// the time stamp moves whenever the time test passes, sound on or off, and a throttled event is
// dropped, not delayed. `vibration` is held but no reaction uses it.
//
// Fields are set by the scene wiring (scenes/sound_setup) before the first frame; an unset
// channel is not listened to. Everything is registered on the first frame.
#pragma once

#include <string_view>

#include "platform/objects/component.hpp"
#include "platform/signals/channel.hpp"
#include "platform/signals/refs.hpp"
#include "platform/signals/shared_values.hpp"
#include "platform/signals/subscription.hpp"
#include "sound/feedback_channels.hpp"

namespace driftwood::sound {

class HapticManager : public platform::Component {
  public:
    static constexpr double kThrottleSeconds = 0.1;

    platform::IntRef health;
    platform::BoolChannel* battleMode = nullptr;
    platform::IntChannel* unlockEvent = nullptr;
    StackItemChannel* itemTransferEvent = nullptr;
    platform::SignalChannel* unlockTriggerEvent = nullptr;
    platform::SignalChannel* battleStartEvent = nullptr;
    platform::SignalChannel* battleEndEvent = nullptr;
    platform::SignalChannel* wholeEnemyDieEvent = nullptr;
    platform::SignalChannel* sinkEvent = nullptr;
    platform::SignalChannel* crewGenerateEvent = nullptr;
    platform::SignalChannel* orderCompleteEvent = nullptr;
    ObjectChannel* hitEvent = nullptr;
    StackItemChannel* generateItemEvent = nullptr;
    platform::SharedBool* music = nullptr;
    platform::SharedBool* sound = nullptr;
    platform::SharedBool* vibration = nullptr;

    void Start() override;

    // The reactions, public for wiring that reaches the router by another path (an item type from
    // a notification that is not a channel).
    void OnItemTransfer(std::string_view itemType);
    void OnGenerateItem(std::string_view itemType);
    void OnHit();

    double lastGoldHapticTime() const { return _lastGoldHapticTime; }
    double lastHitHapticTime() const { return _lastHitHapticTime; }

  private:
    bool SoundOn() const { return sound && sound->Value(); }
    bool MusicOn() const { return music && music->Value(); }
    void Effect(const char* key) const;
    void FadeOutBattleMusic() const;
    void OnMusicChanged(bool on);
    void OnHealthChanged(const platform::IntChange& change);
    double Now() const;

    double _lastGoldHapticTime = 0.0;
    double _lastHitHapticTime = 0.0;
    platform::SubscriptionBag _subscriptions;
};

}  // namespace driftwood::sound
