// MusicRecipes: the two music loops, made from code. Each buffer loops without a seam: notes that
// ring past the loop point are wrapped to its start, and the wave noise is crossfaded into itself.
#pragma once

#include "platform/audio/synth.hpp"

namespace driftwood::sound::recipes {

// A gentle pentatonic tune over waves, C Am F G at 80 beats a minute: 12 seconds.
platform::SynthBuffer SeaMusic();
// A driving D-minor loop for battles, drums, bass and a lead riff at 150 beats a minute: 12.8 s.
platform::SynthBuffer BattleMusic();

inline constexpr double kSeaMusicSeconds = 12.0;
inline constexpr double kBattleMusicSeconds = 12.8;

}  // namespace driftwood::sound::recipes
