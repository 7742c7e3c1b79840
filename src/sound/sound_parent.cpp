// SoundParent.
#include "sound/sound_parent.hpp"

#include "platform/engine/engine.hpp"
#include "platform/resources/template.hpp"
#include "sound/audio_source.hpp"
#include "sound/sound_controller.hpp"
#include "sound/sound_item.hpp"
#include "sound/sound_manager.hpp"

namespace driftwood::sound {

// The player's object hangs under this parent and takes the template's name, or its key when the
// name is empty. Volume, pitch and loop are copied from the template, so the player doesn't depend
// on it afterwards.
SoundController& SoundParent::CreatePlayer(const SoundTemplate& source) {
    platform::GameObject& object =
        engine().CreateObject(source.name.empty() ? source.key : source.name, &transform());
    auto& audio = object.AddComponent<AudioSource>(engine().services().audio, ClipFor(source.clip),
                                                   source.volume, source.pitch, source.loop);
    auto& controller = object.AddComponent<SoundController>();
    // The controller points at the AudioSource on its own object, and its key ties the player to
    // the sound it was requested as.
    controller.source = &audio;
    controller.key = source.key;
    return controller;
}

SoundItem* SoundParent::AssetOf(const platform::Template& asset) {
    // A cached entry counts only while its reference still resolves. If the item has been
    // destroyed, the code below builds a new one and overwrites the stale entry.
    if (auto it = _assets.find(&asset); it != _assets.end() && it->second) return it->second.Get();
    platform::GameObject& object = engine().Instantiate(asset, &transform());
    SoundItem* item = object.GetComponent<SoundItem>();
    if (!item) {
        engine().Destroy(&object);
        return nullptr;
    }
    // An asset, not a scene object: kept out of searches and updates.
    object.SetActive(false);
    _assets[&asset] = item;
    return item;
}

platform::ClipId SoundParent::ClipFor(const std::shared_ptr<const SoundClip>& clip) {
    platform::AudioDevice* device = engine().services().audio;
    if (!device || !clip) return platform::kNoClip;
    // The key pairs device and clip, so after a change of device the same clip is loaded again for
    // the new one. An existing entry is left as it is and its id returned.
    auto [it, added] = _clips.try_emplace({device, clip.get()});
    if (added) {
        it->second.clip = clip;
        const platform::PcmFormat format{1, platform::kSynthSampleRate};
        // A device that doesn't need samples is given just the clip's length in frames, so
        // Samples() isn't called for it.
        it->second.id = device->NeedsSamples()
                            ? device->LoadClip(std::span<const float>(clip->Samples()), format, clip->Name())
                            : device->LoadClipFrames(clip->Frames(), format, clip->Name());
    }
    return it->second.id;
}

void SoundParent::OnDestroy() {
    // Only the current device is known to be alive.
    platform::AudioDevice* device = engine().services().audio;
    for (auto& [where, loaded] : _clips)
        if (where.first == device && loaded.id != platform::kNoClip) device->ReleaseClip(loaded.id);
    _clips.clear();
    SoundManager::OnParentDestroyed(*this);
}

}  // namespace driftwood::sound
