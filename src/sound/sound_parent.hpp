// SoundParent: the one persistent object ("SoundParent") under which every sound plays. It runs
// the sound service's loading routines and holds what a run's sounds share: each clip loaded once
// per audio device, each "SoundControllers/" asset built once (kept inactive under it), and the
// service's own random numbers (so sounds never shift the game's random sequence).
//
// Made by SoundManager::Init. Destroying it (the end of the run, or of a test's engine) releases
// the clips and resets the sound service. The audio device must outlive it.
#pragma once

#include <map>
#include <memory>
#include <utility>

#include "platform/audio/audio_device.hpp"
#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/services/random.hpp"
#include "sound/sound_template.hpp"

namespace driftwood::platform {
class Template;
}

namespace driftwood::sound {

class SoundController;
class SoundItem;

class SoundParent : public platform::Component {
  public:
    static constexpr const char* kObjectName = "SoundParent";
    static constexpr std::uint64_t kRandomSeed = 0x50D5EEDull;

    platform::Random& random() { return _random; }

    // A fresh player copied from the template: a child at local position zero with its
    // AudioSource and SoundController, not yet playing.
    SoundController& CreatePlayer(const SoundTemplate& source);

    // The asset a "SoundControllers/" template builds, made on first use; null when the template
    // builds no SoundItem.
    SoundItem* AssetOf(const platform::Template& asset);

    // The device clip for `clip` on the engine's current device, loaded on first use;
    // kNoClip without a device.
    platform::ClipId ClipFor(const std::shared_ptr<const SoundClip>& clip);

    void OnDestroy() override;

  private:
    platform::Random _random{kRandomSeed};
    std::map<const platform::Template*, platform::Ref<SoundItem>> _assets;
    struct LoadedClip {
        std::shared_ptr<const SoundClip> clip;  // held, so its address is never reused meanwhile
        platform::ClipId id = platform::kNoClip;
    };
    std::map<std::pair<platform::AudioDevice*, const SoundClip*>, LoadedClip> _clips;
};

}  // namespace driftwood::sound
