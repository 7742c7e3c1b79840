// AudioSource.
#include "sound/audio_source.hpp"

#include <algorithm>

namespace driftwood::sound {

// Drives one device voice that is created on the first Play and kept through Stop, so replays
// reuse it. Volume and pitch are stored here first and forwarded only while a voice is held.
AudioSource::AudioSource(platform::AudioDevice* device, platform::ClipId clip, float volume, float pitch,
                         bool loop)
    : _device(device), _clip(clip), _volume(std::clamp(volume, 0.0f, 1.0f)), _pitch(pitch), _loop(loop) {}

void AudioSource::Play() {
    if (!_device || _clip == platform::kNoClip) return;
    // A failed creation leaves the id at kNoVoice, so the next Play tries again.
    if (_voice == platform::kNoVoice) {
        _voice = _device->CreateVoice(_clip);
        if (_voice == platform::kNoVoice) return;
    }
    // Reapplied on each start, because changes made before a voice existed were only stored.
    _device->SetGain(_voice, _volume);
    _device->SetPitch(_voice, _pitch);
    _device->SetLooping(_voice, _loop);
    _device->Play(_voice);
}

void AudioSource::Stop() {
    if (_device && _voice != platform::kNoVoice) _device->Stop(_voice);
}

bool AudioSource::isPlaying() const {
    return _device && _voice != platform::kNoVoice && _device->IsPlaying(_voice);
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    if (_device && _voice != platform::kNoVoice) _device->SetGain(_voice, _volume);
}

void AudioSource::SetPitch(float pitch) {
    _pitch = pitch;
    if (_device && _voice != platform::kNoVoice) _device->SetPitch(_voice, _pitch);
}

double AudioSource::time() const {
    return _device && _voice != platform::kNoVoice ? _device->Offset(_voice) : 0.0;
}

void AudioSource::Release() {
    if (_device && _voice != platform::kNoVoice) _device->ReleaseVoice(_voice);
    // Clearing the id makes a repeated Release harmless, such as OnDestroy after an explicit call.
    _voice = platform::kNoVoice;
}

}  // namespace driftwood::sound
