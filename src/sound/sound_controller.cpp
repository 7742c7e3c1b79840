// SoundController.
#include "sound/sound_controller.hpp"

#include <cmath>

#include "platform/engine/engine.hpp"
#include "platform/services/random.hpp"
#include "sound/audio_source.hpp"
#include "sound/sound_manager.hpp"

namespace driftwood::sound {

void SoundController::Play(const std::string& playKey, Callback onFinished, float randomPitchRange) {
    key = playKey;
    if (!source) source = GetComponent<AudioSource>();
    if (source) {
        _defaultPitch = source->pitch();
        // No draw without a range, so plain plays leave the sound service's random sequence alone.
        if (randomPitchRange != 0.0f)
            source->SetPitch(_defaultPitch +
                             SoundManager::RandomSource(engine()).Range(-randomPitchRange, randomPitchRange));
        source->Play();
        _volumeValue = source->volume();
        _volumeTarget = _volumeValue;
    }
    _onFinished = std::move(onFinished);
    // Tracked even without a source, so the next frame ends it like any sound that stopped.
    _isRun = true;
}

void SoundController::Stop() {
    _volumeTarget = 0.0f;
}

void SoundController::Kill() {
    _volumeTarget = 0.0f;
    if (source) source->SetVolume(0.0f);
}

void SoundController::SetVolumeLevel(float volumeLevelPercent, float fadeSpeed) {
    _fadeSpeed = fadeSpeed;
    _volumeTarget = _volumeValue * volumeLevelPercent;
}

double SoundController::GetCurrentTime() const {
    return source ? source->time() : 0.0;
}

void SoundController::Update() {
    if (!_isRun) return;
    if (!source || !source->isPlaying() || source->volume() <= 0.0f) {
        Finish();
        return;
    }
    const float volume = source->volume();
    if (volume == _volumeTarget) return;
    const float step = static_cast<float>(engine().time().deltaTime) * _fadeSpeed;
    const float gap = _volumeTarget - volume;
    source->SetVolume(std::abs(gap) <= step ? _volumeTarget : volume + std::copysign(step, gap));
}

void SoundController::Finish() {
    _isRun = false;
    // Moved out first: the callback may start another sound, and runs only once.
    Callback onFinished = std::move(_onFinished);
    _onFinished = nullptr;
    if (onFinished) onFinished(*this);
    if (source) source->SetPitch(_defaultPitch);
    engine().Destroy(&gameObject());
}

}  // namespace driftwood::sound
