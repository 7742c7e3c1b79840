// HapticManager: one reaction per channel; the table lives in Start.
#include "sound/haptic_manager.hpp"

#include "core/item_types.hpp"
#include "platform/engine/engine.hpp"
#include "sound/sound_keys.hpp"
#include "sound/sound_manager.hpp"
#include "stacks/stack_item.hpp"

namespace driftwood::sound {

using core::ItemTypes;

// Turns game events into sound. Start hooks lambdas to the channels that are set and keeps the
// subscriptions in _subscriptions; each handler picks a key and passes it on to SoundManager.
// Effects go through Effect, which tests the sound switch, while music calls test the music switch
// where they are made. Gold and hits each keep their own time stamp, so one never throttles the
// other.
void HapticManager::Start() {
    // Must come before the first play: without the parent made here, SoundManager logs an error
    // and plays nothing.
    SoundManager::Init(engine());
    if (MusicOn()) SoundManager::PlayMusic(SoundKeys::SeaMusic);

    if (music) _subscriptions += music->OnChanged([this](bool on) { OnMusicChanged(on); });
    _subscriptions +=
        health.OnChangedWithHistory([this](const platform::IntChange& change) { OnHealthChanged(change); });
    // Heard by other listeners; nothing to play.
    if (battleMode) _subscriptions += battleMode->Register([](bool) {});
    if (unlockTriggerEvent) _subscriptions += unlockTriggerEvent->Register([] {});

    if (unlockEvent) _subscriptions += unlockEvent->Register([this](int) { Effect(SoundKeys::UnlockSlot); });
    if (itemTransferEvent)
        _subscriptions += itemTransferEvent->Register([this](stacks::StackItem* item) {
            if (item) OnItemTransfer(item->Type());
        });
    if (generateItemEvent)
        _subscriptions += generateItemEvent->Register([this](stacks::StackItem* item) {
            if (item) OnGenerateItem(item->Type());
        });
    if (orderCompleteEvent)
        _subscriptions += orderCompleteEvent->Register([this] { Effect(SoundKeys::OrderComplete); });
    // A new crew member is a completed deal too.
    if (crewGenerateEvent)
        _subscriptions += crewGenerateEvent->Register([this] { Effect(SoundKeys::OrderComplete); });
    if (battleStartEvent)
        _subscriptions += battleStartEvent->Register([this] {
            Effect(SoundKeys::Charge);
            // Nothing here stops the sea loop, so it runs on beneath the battle music and needs no
            // restart afterwards.
            if (MusicOn()) SoundManager::PlayMusic(SoundKeys::BattleMusic);
        });
    if (battleEndEvent) _subscriptions += battleEndEvent->Register([this] { FadeOutBattleMusic(); });
    if (wholeEnemyDieEvent)
        _subscriptions += wholeEnemyDieEvent->Register([this] {
            Effect(SoundKeys::Win);
            // The battle end event may ask for the same fade; a second request only sets the
            // target to 0 again.
            FadeOutBattleMusic();
        });
    if (sinkEvent) _subscriptions += sinkEvent->Register([this] { Effect(SoundKeys::EnemyShipSink); });
    if (hitEvent) _subscriptions += hitEvent->Register([this](platform::GameObject*) { OnHit(); });
}

void HapticManager::OnMusicChanged(bool on) {
    // The switch is the event: no switch test here. Battle music is left to its battle.
    if (on)
        SoundManager::PlayMusic(SoundKeys::SeaMusic);
    else
        SoundManager::Kill(SoundKeys::SeaMusic);
}

void HapticManager::OnHealthChanged(const platform::IntChange& change) {
    // Tested first so that a fatal drop also ends the battle music: 5 to 0 takes this branch, 5 to
    // 3 only hurts, and 3 to 5 is silent.
    if (change.newValue <= 0) {
        Effect(SoundKeys::Hurt);
        FadeOutBattleMusic();
    } else if (change.newValue < change.oldValue) {
        Effect(SoundKeys::Hurt);
    }
}

void HapticManager::OnItemTransfer(std::string_view itemType) {
    if (itemType == ItemTypes::Wood) {
        Effect(SoundKeys::WoodTake);
    } else if (itemType == ItemTypes::Metal) {
        Effect(SoundKeys::MetalTake);
    } else if (itemType == ItemTypes::Fish) {
        Effect(SoundKeys::FishTake);
    } else if (itemType == ItemTypes::Gold) {
        // Coins land in bursts; one ding per throttle window reads as a pile, not a buzz.
        if (Now() - _lastGoldHapticTime <= kThrottleSeconds) return;
        // Stamped only for a coin that passes, so a steady stream is thinned, not muted: of coins
        // at 5.00, 5.06 and 5.12 s, the first and third ding.
        _lastGoldHapticTime = Now();
        Effect(SoundKeys::GoldTake);
    }
}

void HapticManager::OnGenerateItem(std::string_view itemType) {
    // Metal shares the wood sound; types not named here, gold included, stay silent.
    if (itemType == ItemTypes::Wood || itemType == ItemTypes::Metal)
        Effect(SoundKeys::WoodFactory);
    else if (itemType == ItemTypes::Fish)
        Effect(SoundKeys::FishFactory);
}

void HapticManager::OnHit() {
    if (Now() - _lastHitHapticTime <= kThrottleSeconds) return;
    _lastHitHapticTime = Now();
    Effect(SoundKeys::Hit);
}

void HapticManager::Effect(const char* key) const {
    if (SoundOn()) SoundManager::PlaySoundEffect(key);
}

// The speed is 1 volume unit per second, so a loop started at 0.45 is silent after about 0.45 s,
// and its controller then ends it.
void HapticManager::FadeOutBattleMusic() const {
    if (MusicOn()) SoundManager::SetVolumeLevel(SoundKeys::BattleMusic, 0.0f, 1.0f);
}

double HapticManager::Now() const {
    return engine().time().time;
}

}  // namespace driftwood::sound
