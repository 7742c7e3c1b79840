// ShadowedAudioDevice: commands go to both devices; ids and answers are the shadow's.
#include "platform/audio/shadowed_audio_device.hpp"

namespace driftwood::platform {

// Sends commands to a silent shadow device first and then to the speakers. Callers hold shadow
// ids, and two maps turn these into the speakers' own ids: with shadow voice 3 mapped to speaker
// voice 7, Play(3) reaches the speakers as Play(7). A voice without a map entry translates to
// kNoVoice, and commands for it then reach the shadow alone.
ShadowedAudioDevice::ShadowedAudioDevice(std::unique_ptr<AudioDevice> speakers)
    : _speakers(std::move(speakers)) {}

ClipId ShadowedAudioDevice::SpeakerClip(ClipId clip) const {
    const auto it = _clips.find(clip);
    return it == _clips.end() ? kNoClip : it->second;
}

VoiceId ShadowedAudioDevice::SpeakerVoice(VoiceId voice) const {
    const auto it = _voices.find(voice);
    return it == _voices.end() ? kNoVoice : it->second;
}

ClipId ShadowedAudioDevice::LoadPcm(const PcmView& pcm, std::string_view name) {
    // The shadow needs only the frame count and format, so the id returned depends on neither the
    // sample values nor the speakers.
    const ClipId clip = _shadow.LoadClipFrames(pcm.frames, pcm.format, name);
    if (clip == kNoClip) return kNoClip;
    const ClipId played = pcm.floats.empty() ? _speakers->LoadClip(pcm.ints, pcm.format, name)
                                             : _speakers->LoadClip(pcm.floats, pcm.format, name);
    // A clip the speakers refuse still returns its shadow id, so the game can query and play it as
    // usual, unheard.
    if (played != kNoClip) _clips[clip] = played;
    return clip;
}

void ShadowedAudioDevice::ReleaseClip(ClipId clip) {
    _shadow.ReleaseClip(clip);
    // The lookup has to come before the erase, which drops the only link to the speakers' id.
    if (const ClipId played = SpeakerClip(clip)) _speakers->ReleaseClip(played);
    _clips.erase(clip);
}

VoiceId ShadowedAudioDevice::CreateVoice(ClipId clip) {
    const VoiceId voice = _shadow.CreateVoice(clip);
    if (voice == kNoVoice) return kNoVoice;
    // Only here does a voice get its speaker partner, so one the speakers can't create now stays
    // unheard until it is released, even if they have room later.
    if (const VoiceId played = _speakers->CreateVoice(SpeakerClip(clip))) _voices[voice] = played;
    return voice;
}

void ShadowedAudioDevice::ReleaseVoice(VoiceId voice) {
    _shadow.ReleaseVoice(voice);
    if (const VoiceId played = SpeakerVoice(voice)) _speakers->ReleaseVoice(played);
    _voices.erase(voice);
}

void ShadowedAudioDevice::SetClip(VoiceId voice, ClipId clip) {
    _shadow.SetClip(voice, clip);
    // A clip the speakers lack is passed on as kNoClip, not skipped.
    if (const VoiceId played = SpeakerVoice(voice)) _speakers->SetClip(played, SpeakerClip(clip));
}

void ShadowedAudioDevice::Play(VoiceId voice) {
    _shadow.Play(voice);
    if (const VoiceId played = SpeakerVoice(voice)) _speakers->Play(played);
}

void ShadowedAudioDevice::Pause(VoiceId voice) {
    _shadow.Pause(voice);
    if (const VoiceId played = SpeakerVoice(voice)) _speakers->Pause(played);
}

void ShadowedAudioDevice::Stop(VoiceId voice) {
    _shadow.Stop(voice);
    if (const VoiceId played = SpeakerVoice(voice)) _speakers->Stop(played);
}

void ShadowedAudioDevice::SetGain(VoiceId voice, float gain) {
    _shadow.SetGain(voice, gain);
    if (const VoiceId played = SpeakerVoice(voice)) _speakers->SetGain(played, gain);
}

void ShadowedAudioDevice::SetPitch(VoiceId voice, float pitch) {
    _shadow.SetPitch(voice, pitch);
    if (const VoiceId played = SpeakerVoice(voice)) _speakers->SetPitch(played, pitch);
}

void ShadowedAudioDevice::SetLooping(VoiceId voice, bool looping) {
    _shadow.SetLooping(voice, looping);
    if (const VoiceId played = SpeakerVoice(voice)) _speakers->SetLooping(played, looping);
}

void ShadowedAudioDevice::SetOffset(VoiceId voice, double seconds) {
    _shadow.SetOffset(voice, seconds);
    if (const VoiceId played = SpeakerVoice(voice)) _speakers->SetOffset(played, seconds);
}

void ShadowedAudioDevice::SetMasterGain(float gain) {
    _shadow.SetMasterGain(gain);
    _speakers->SetMasterGain(gain);
}

void ShadowedAudioDevice::Advance(double seconds) {
    _shadow.Advance(seconds);
    _speakers->Advance(seconds);
}

}  // namespace driftwood::platform
