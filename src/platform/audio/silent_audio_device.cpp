// SilentAudioDevice.
#include "platform/audio/silent_audio_device.hpp"

#include <cmath>

namespace driftwood::platform {

namespace {
// Simulates playback from two maps keyed by id, one of clips and one of voices. Loading keeps a
// clip's duration and name; a voice refers to its clip by id, and Advance holds the voice's offset
// against that duration to wrap or stop it. No clock runs, so playback moves on only in Advance.
// Calls on an unknown voice id change nothing, and queries about one return a neutral value such
// as 0 or Stopped.
constexpr double kEndTolerance = 1e-9;
}  // namespace

ClipId SilentAudioDevice::LoadPcm(const PcmView& pcm, std::string_view name) {
    // Ids count up and are not handed out again after a release, so a stale id cannot reach a
    // newer clip.
    const ClipId id = _nextClip++;
    _clips.emplace(id, ClipInfo{pcm.Seconds(), std::string(name)});
    return id;
}

void SilentAudioDevice::ReleaseClip(ClipId clip) {
    if (_clips.erase(clip) == 0) return;
    for (auto& [id, voice] : _voices) {
        if (voice.clip != clip) continue;
        // Voices outlive their clip. Gain, pitch and looping survive, so a later SetClip and Play
        // use the same settings.
        voice = Voice{kNoClip, VoiceState::Stopped, voice.gain, voice.pitch, voice.looping, 0};
    }
}

double SilentAudioDevice::Duration(ClipId clip) const {
    auto it = _clips.find(clip);
    return it == _clips.end() ? 0.0 : it->second.duration;
}

std::string SilentAudioDevice::ClipName(ClipId clip) const {
    auto it = _clips.find(clip);
    return it == _clips.end() ? std::string() : it->second.name;
}

VoiceId SilentAudioDevice::CreateVoice(ClipId clip) {
    const VoiceId id = _nextVoice++;
    Voice voice;
    // An unknown clip still yields a voice, but Play ignores it until SetClip gives it a loaded
    // clip.
    if (_clips.count(clip) != 0) voice.clip = clip;
    _voices.emplace(id, voice);
    return id;
}

void SilentAudioDevice::ReleaseVoice(VoiceId voice) {
    _voices.erase(voice);
}

void SilentAudioDevice::SetClip(VoiceId voice, ClipId clip) {
    Voice* v = FindVoice(voice);
    if (v == nullptr) return;
    v->state = VoiceState::Stopped;
    v->offset = 0;
    v->clip = _clips.count(clip) != 0 ? clip : kNoClip;
}

ClipId SilentAudioDevice::Clip(VoiceId voice) const {
    const Voice* v = FindVoice(voice);
    return v == nullptr ? kNoClip : v->clip;
}

void SilentAudioDevice::Play(VoiceId voice) {
    Voice* v = FindVoice(voice);
    if (v == nullptr || v->clip == kNoClip) return;
    // Only a playing voice restarts; a paused one resumes at its offset.
    if (v->state == VoiceState::Playing) v->offset = 0;
    v->state = VoiceState::Playing;
}

void SilentAudioDevice::Pause(VoiceId voice) {
    Voice* v = FindVoice(voice);
    if (v != nullptr && v->state == VoiceState::Playing) v->state = VoiceState::Paused;
}

void SilentAudioDevice::Stop(VoiceId voice) {
    Voice* v = FindVoice(voice);
    if (v == nullptr) return;
    v->state = VoiceState::Stopped;
    v->offset = 0;
}

VoiceState SilentAudioDevice::State(VoiceId voice) const {
    const Voice* v = FindVoice(voice);
    return v == nullptr ? VoiceState::Stopped : v->state;
}

void SilentAudioDevice::SetGain(VoiceId voice, float gain) {
    if (Voice* v = FindVoice(voice)) v->gain = ClampGain(gain);
}

float SilentAudioDevice::Gain(VoiceId voice) const {
    const Voice* v = FindVoice(voice);
    return v == nullptr ? 0.0f : v->gain;
}

void SilentAudioDevice::SetPitch(VoiceId voice, float pitch) {
    if (Voice* v = FindVoice(voice)) v->pitch = ClampPitch(pitch);
}

float SilentAudioDevice::Pitch(VoiceId voice) const {
    const Voice* v = FindVoice(voice);
    return v == nullptr ? 0.0f : v->pitch;
}

void SilentAudioDevice::SetLooping(VoiceId voice, bool looping) {
    if (Voice* v = FindVoice(voice)) v->looping = looping;
}

bool SilentAudioDevice::Looping(VoiceId voice) const {
    const Voice* v = FindVoice(voice);
    return v != nullptr && v->looping;
}

void SilentAudioDevice::SetOffset(VoiceId voice, double seconds) {
    // The state is left alone, so an offset set on a stopped voice is where the next Play starts.
    if (Voice* v = FindVoice(voice)) v->offset = ClampOffset(seconds, Duration(v->clip));
}

double SilentAudioDevice::Offset(VoiceId voice) const {
    const Voice* v = FindVoice(voice);
    return v == nullptr ? 0.0 : v->offset;
}

void SilentAudioDevice::SetMasterGain(float gain) {
    _masterGain = ClampGain(gain);
}

void SilentAudioDevice::Advance(double seconds) {
    // Written as a negated test so that NaN returns here too.
    if (!(seconds > 0)) return;
    for (auto& [id, voice] : _voices) {
        if (voice.state != VoiceState::Playing) continue;
        const double duration = Duration(voice.clip);
        // Pitch acts as speed: 0.5 s at pitch 2 moves the offset by 1 s.
        voice.offset += seconds * voice.pitch;
        // Frame times summed in binary fall a hair short of round numbers; that is still the end.
        if (voice.offset < duration - kEndTolerance) continue;
        // A looping clip of zero length takes the other branch and stops, since fmod by 0 gives
        // NaN.
        if (voice.looping && duration > 0) {
            // One step may span several loops: offset 2.5 in a 1 s clip becomes 0.5. A remainder
            // within the tolerance of the end counts as a fresh start.
            voice.offset = std::fmod(voice.offset, duration);
            if (voice.offset >= duration - kEndTolerance) voice.offset = 0;
        } else {
            voice.state = VoiceState::Stopped;
            voice.offset = 0;
        }
    }
}

SilentAudioDevice::Voice* SilentAudioDevice::FindVoice(VoiceId voice) {
    auto it = _voices.find(voice);
    return it == _voices.end() ? nullptr : &it->second;
}

const SilentAudioDevice::Voice* SilentAudioDevice::FindVoice(VoiceId voice) const {
    auto it = _voices.find(voice);
    return it == _voices.end() ? nullptr : &it->second;
}

}  // namespace driftwood::platform
