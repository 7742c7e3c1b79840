// SoundLibrary: every sound key of the game with its variants — which recipe, how loud, whether it
// loops. Clips are made on first use and kept for the process, so all engines and devices of a run
// share one copy. Effects are balanced to one short-term loudness (kEffectRms, peaks at most
// kMaxPeak); the two music keys are seamless loops, mixed quieter by their template volume.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sound/sound_template.hpp"

namespace driftwood::sound {

class SoundLibrary {
  public:
    static constexpr float kEffectRms = 0.2f;
    static constexpr float kMaxPeak = 0.89f;

    // Music keys first, then effects.
    static const std::vector<std::string>& Keys();
    static bool Has(std::string_view key);
    static bool IsMusic(std::string_view key);
    // The variants of a key, in order, with the key filled in; empty for an unknown key.
    static std::vector<SoundTemplate> Variants(std::string_view key);
    // Makes every clip on a worker thread, music first, for a device that plays them. A silent
    // device asks for the effects only: it never plays music, but an effect's length comes from
    // its samples.
    static void RenderInBackground(bool withMusic = true);
};

}  // namespace driftwood::sound
