// SoundTemplate: one variant of a sound, what a player object is copied from — its clip, its own
// volume (the 100 % level of the sound), pitch and whether it loops — plus the key it plays under.
#pragma once

#include <memory>
#include <string>

#include "sound/sound_clip.hpp"

namespace driftwood::sound {

struct SoundTemplate {
    std::string name;  // the player object's name, e.g. "hit_2"
    std::string key;   // set when the template is loaded by key
    std::shared_ptr<const SoundClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
};

}  // namespace driftwood::sound
