// Sound set-up: the wiring an editor would do for the router.
#include "scenes/sound_setup.hpp"

#include "platform/engine/engine.hpp"
#include "platform/resources/resources.hpp"
#include "platform/signals/signal_registry.hpp"
#include "scenes/templates/sound_templates.hpp"
#include "sound/feedback_channels.hpp"
#include "sound/haptic_manager.hpp"
#include "sound/sound_keys.hpp"
#include "sound/sound_manager.hpp"

namespace driftwood::scenes {

using sound::FeedbackChannels;

// Sets sound up in order: templates, then the sound manager, then one router object whose inputs
// are looked up by name in the signal registry. Most inputs are stored as plain pointers to what
// the registry returns, so those signals must stay alive for as long as the router uses them. The
// caller gets the component back already wired.
sound::HapticManager& SetupSound(platform::Engine& engine, platform::SignalRegistry& signals,
                                 platform::Transform* parent) {
    // The sea music template stands for the whole set: if it is present, the registration call is
    // skipped, so a repeated set-up does not register the sounds again.
    if (!engine.resources().Has(std::string(sound::SoundManager::kResourcePrefix) +
                                sound::SoundKeys::SeaMusic))
        RegisterSoundTemplates(engine.resources());
    sound::SoundManager::Init(engine);

    auto& haptics = engine.CreateObject("HapticManager", parent).AddComponent<sound::HapticManager>();
    // Health goes in through an IntRef, unlike the plain pointers assigned below.
    haptics.health = platform::IntRef::Of(signals.Get<platform::SharedInt>(FeedbackChannels::Health));
    haptics.battleMode = &signals.Get<platform::BoolChannel>(FeedbackChannels::BattleMode);
    haptics.unlockEvent = &signals.Get<platform::IntChannel>(FeedbackChannels::UnlockEvent);
    haptics.itemTransferEvent = &signals.Get<sound::StackItemChannel>(FeedbackChannels::ItemTransferEvent);
    haptics.unlockTriggerEvent = &signals.Get<platform::SignalChannel>(FeedbackChannels::UnlockTriggerEvent);
    haptics.battleStartEvent = &signals.Get<platform::SignalChannel>(FeedbackChannels::BattleStartEvent);
    haptics.battleEndEvent = &signals.Get<platform::SignalChannel>(FeedbackChannels::BattleEndEvent);
    haptics.wholeEnemyDieEvent = &signals.Get<platform::SignalChannel>(FeedbackChannels::WholeEnemyDieEvent);
    haptics.sinkEvent = &signals.Get<platform::SignalChannel>(FeedbackChannels::SinkEvent);
    haptics.crewGenerateEvent = &signals.Get<platform::SignalChannel>(FeedbackChannels::CrewGenerateEvent);
    haptics.orderCompleteEvent = &signals.Get<platform::SignalChannel>(FeedbackChannels::OrderCompleteEvent);
    haptics.hitEvent = &signals.Get<sound::ObjectChannel>(FeedbackChannels::HitEvent);
    haptics.generateItemEvent = &signals.Get<sound::StackItemChannel>(FeedbackChannels::GenerateItemEvent);
    // These three are shared switches, not events; the router points at the live values, so it
    // does not hold copies taken at set-up.
    haptics.music = &signals.Get<platform::SharedBool>(FeedbackChannels::Music);
    haptics.sound = &signals.Get<platform::SharedBool>(FeedbackChannels::Sound);
    haptics.vibration = &signals.Get<platform::SharedBool>(FeedbackChannels::Vibration);
    return haptics;
}

}  // namespace driftwood::scenes
