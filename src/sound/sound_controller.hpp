// SoundController: one playing sound (and the kind of object every variant template builds). It
// is tracked from Play until its sound ends — run out (not looping), silenced (Kill) or faded to 0
// (Stop, SetVolumeLevel with 0) — then runs its finish callback once and destroys its object.
// Volume changes fade at the sound's own speed, in volume units per second of game time.
#pragma once

#include <functional>
#include <string>

#include "platform/objects/component.hpp"

namespace driftwood::sound {

class AudioSource;

class SoundController : public platform::Component {
  public:
    using Callback = std::function<void(SoundController&)>;

    // The audio player on the same object.
    AudioSource* source = nullptr;
    // The key it was played under.
    std::string key;

    // Remembers the key and the pitch, varies the pitch by up to ±randomPitchRange, starts the
    // audio, takes its volume as the 100 % level and starts tracking.
    void Play(const std::string& playKey, Callback onFinished, float randomPitchRange);
    // Fades to 0 at the current fade speed, and so ends.
    void Stop();
    // Volume 0 at once: the sound ends on the next frame.
    void Kill();
    // Fades toward the template's volume × volumeLevelPercent (1 full, 0 silent: the sound then ends).
    void SetVolumeLevel(float volumeLevelPercent, float fadeSpeed);
    // Playback position in seconds.
    double GetCurrentTime() const;

    bool isRun() const { return _isRun; }
    float volumeValue() const { return _volumeValue; }
    float volumeTarget() const { return _volumeTarget; }
    float fadeSpeed() const { return _fadeSpeed; }
    float defaultPitch() const { return _defaultPitch; }

    void Update() override;

  private:
    void Finish();

    bool _isRun = false;
    Callback _onFinished;
    float _volumeValue = 1.0f;
    float _volumeTarget = 1.0f;
    float _fadeSpeed = 1.0f;
    float _defaultPitch = 1.0f;
};

}  // namespace driftwood::sound
