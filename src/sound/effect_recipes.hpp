// EffectRecipes: the game's sound effects, made from code. Each returns raw mono PCM (loudness is
// balanced by the sound library); `variant` picks one of the takes of an effect that repeats often,
// so a run of pick-ups does not sound like a machine.
#pragma once

#include "platform/audio/synth.hpp"

namespace driftwood::sound::recipes {

using platform::SynthBuffer;

SynthBuffer Hurt(int variant);
SynthBuffer UnlockSlot();
SynthBuffer WoodTake(int variant);
SynthBuffer MetalTake(int variant);
SynthBuffer FishTake(int variant);
SynthBuffer GoldTake(int variant);
SynthBuffer WoodFactory(int variant);
SynthBuffer FishFactory(int variant);
SynthBuffer OrderComplete();
SynthBuffer Charge();
SynthBuffer Win();
SynthBuffer EnemyShipSink();
SynthBuffer Hit(int variant);

}  // namespace driftwood::sound::recipes
