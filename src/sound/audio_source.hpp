// AudioSource: the audio player of one sound object — one voice on the engine's audio device
// playing one clip, with its volume, pitch and loop flag.
//
// The device is borrowed (engine().services().audio at creation) and must outlive the object.
// Without a device, or when the device has no voice to give, nothing plays and isPlaying() is
// false, so a sound ends at once and the game carries on silent.
#pragma once

#include "platform/audio/audio_device.hpp"
#include "platform/objects/component.hpp"

namespace driftwood::sound {

class AudioSource : public platform::Component {
  public:
    AudioSource(platform::AudioDevice* device, platform::ClipId clip, float volume, float pitch, bool loop);

    // Starts the clip from the beginning.
    void Play();
    void Stop();
    bool isPlaying() const;

    // 0..1; the device gain follows at once.
    float volume() const { return _volume; }
    void SetVolume(float volume);
    float pitch() const { return _pitch; }
    void SetPitch(float pitch);
    bool loop() const { return _loop; }
    // Playback position in seconds (0 when stopped).
    double time() const;

    platform::VoiceId voice() const { return _voice; }
    // Gives the voice back to the device; the source is silent from then on.
    void Release();

    void OnDestroy() override { Release(); }

  private:
    platform::AudioDevice* _device;
    platform::ClipId _clip;
    platform::VoiceId _voice = platform::kNoVoice;
    float _volume;
    float _pitch;
    bool _loop;
};

}  // namespace driftwood::sound
