// SoundClip.
#include "sound/sound_clip.hpp"

namespace driftwood::sound {

const platform::SynthBuffer& SoundClip::Samples() const {
    if (!_samples) _samples = _recipe ? _recipe() : platform::SynthBuffer{};
    return *_samples;
}

}  // namespace driftwood::sound
