// SoundClip.
#include "sound/sound_clip.hpp"

namespace driftwood::sound {

// Renders under call_once: concurrent callers wait for the first, then share one buffer by
// reference.
const platform::SynthBuffer& SoundClip::Samples() const {
    std::call_once(_once, [this] {
        if (_recipe) _samples = _recipe();
        // Stored last, so a reader that sees true also sees finished samples.
        _rendered.store(true, std::memory_order_release);
    });
    return _samples;
}

}  // namespace driftwood::sound
