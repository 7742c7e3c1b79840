// RecordingAudioDevice.
#include "platform/audio/recording_audio_device.hpp"

#include <algorithm>
#include <iterator>
#include <sstream>

namespace driftwood::platform {

// Logs each call that changes clips, voices or the master gain, and leaves the playback state
// itself to SilentAudioDevice. Every override pairs one log entry with one call to the base class;
// the entry comes second where the base call has to supply the id. Record stamps entries with a
// clock that only Advance moves, and the query functions search the resulting list in call order.
const char* ToString(AudioCallKind kind) {
    switch (kind) {
        case AudioCallKind::LoadClip:
            return "LoadClip";
        case AudioCallKind::ReleaseClip:
            return "ReleaseClip";
        case AudioCallKind::CreateVoice:
            return "CreateVoice";
        case AudioCallKind::ReleaseVoice:
            return "ReleaseVoice";
        case AudioCallKind::SetClip:
            return "SetClip";
        case AudioCallKind::Play:
            return "Play";
        case AudioCallKind::Pause:
            return "Pause";
        case AudioCallKind::Stop:
            return "Stop";
        case AudioCallKind::SetGain:
            return "SetGain";
        case AudioCallKind::SetPitch:
            return "SetPitch";
        case AudioCallKind::SetLooping:
            return "SetLooping";
        case AudioCallKind::SetOffset:
            return "SetOffset";
        case AudioCallKind::SetMasterGain:
            return "SetMasterGain";
    }
    // Reached only by a value that no case names, such as a cast integer. With no default label,
    // compilers can warn when a new kind is missing above.
    return "?";
}

// Gives one line per call, such as: Play voice 2 clip 1 'hit' value 0 at 0.5s.
std::string Describe(const AudioCall& call) {
    std::ostringstream text;
    text << ToString(call.kind) << " voice " << call.voice << " clip " << call.clip << " '" << call.clipName
         << "' value " << call.value << " at " << call.time << "s";
    return text.str();
}

ClipId RecordingAudioDevice::LoadPcm(const PcmView& pcm, std::string_view name) {
    const ClipId clip = SilentAudioDevice::LoadPcm(pcm, name);
    // The value of a load is its length in seconds, so 22050 frames at 44100 Hz are logged as 0.5.
    // Clips that fail the shared format check do not get this far and leave no entry.
    Record(AudioCallKind::LoadClip, kNoVoice, clip, pcm.Seconds());
    return clip;
}

void RecordingAudioDevice::ReleaseClip(ClipId clip) {
    // Recorded before the release, while the name is still known.
    Record(AudioCallKind::ReleaseClip, kNoVoice, clip);
    SilentAudioDevice::ReleaseClip(clip);
}

VoiceId RecordingAudioDevice::CreateVoice(ClipId clip) {
    const VoiceId voice = SilentAudioDevice::CreateVoice(clip);
    // Logged after the base call, which is what produces the id.
    RecordVoice(AudioCallKind::CreateVoice, voice);
    return voice;
}

void RecordingAudioDevice::ReleaseVoice(VoiceId voice) {
    // Logged while the voice still exists, as its entry is gone once the base class has released
    // it.
    RecordVoice(AudioCallKind::ReleaseVoice, voice);
    SilentAudioDevice::ReleaseVoice(voice);
}

void RecordingAudioDevice::SetClip(VoiceId voice, ClipId clip) {
    SilentAudioDevice::SetClip(voice, clip);
    // Logs the clip that was asked for, even if the base class does not know it.
    Record(AudioCallKind::SetClip, voice, clip);
}

void RecordingAudioDevice::Play(VoiceId voice) {
    // Logged whether or not the call has any effect, so a Play in the list does not prove that
    // something sounded.
    RecordVoice(AudioCallKind::Play, voice);
    SilentAudioDevice::Play(voice);
}

void RecordingAudioDevice::Pause(VoiceId voice) {
    RecordVoice(AudioCallKind::Pause, voice);
    SilentAudioDevice::Pause(voice);
}

void RecordingAudioDevice::Stop(VoiceId voice) {
    RecordVoice(AudioCallKind::Stop, voice);
    SilentAudioDevice::Stop(voice);
}

void RecordingAudioDevice::SetGain(VoiceId voice, float gain) {
    // The log keeps the gain as the caller gave it, before any clamping: a request for 1.5 is
    // logged as 1.5. Pitch and offset are treated the same way.
    RecordVoice(AudioCallKind::SetGain, voice, gain);
    SilentAudioDevice::SetGain(voice, gain);
}

void RecordingAudioDevice::SetPitch(VoiceId voice, float pitch) {
    RecordVoice(AudioCallKind::SetPitch, voice, pitch);
    SilentAudioDevice::SetPitch(voice, pitch);
}

void RecordingAudioDevice::SetLooping(VoiceId voice, bool looping) {
    // The value field is a number, so the flag is stored as 1 or 0.
    RecordVoice(AudioCallKind::SetLooping, voice, looping ? 1.0 : 0.0);
    SilentAudioDevice::SetLooping(voice, looping);
}

void RecordingAudioDevice::SetOffset(VoiceId voice, double seconds) {
    RecordVoice(AudioCallKind::SetOffset, voice, seconds);
    SilentAudioDevice::SetOffset(voice, seconds);
}

void RecordingAudioDevice::SetMasterGain(float gain) {
    // The master gain belongs to no voice or clip, so both ids are none.
    Record(AudioCallKind::SetMasterGain, kNoVoice, kNoClip, gain);
    SilentAudioDevice::SetMasterGain(gain);
}

void RecordingAudioDevice::Advance(double seconds) {
    // The clock only runs forward: zero, negative and NaN steps leave it as it is. Calls made
    // between two Advance calls carry the same time, and Advance itself is not logged.
    if (seconds > 0) _time += seconds;
    SilentAudioDevice::Advance(seconds);
}

std::vector<AudioCall> RecordingAudioDevice::CallsOf(AudioCallKind kind) const {
    std::vector<AudioCall> calls;
    std::copy_if(_calls.begin(), _calls.end(), std::back_inserter(calls),
                 [kind](const AudioCall& call) { return call.kind == kind; });
    return calls;
}

std::size_t RecordingAudioDevice::Count(AudioCallKind kind) const {
    // Counts in place, without building the copies that CallsOf returns.
    return static_cast<std::size_t>(std::count_if(
        _calls.begin(), _calls.end(), [kind](const AudioCall& call) { return call.kind == kind; }));
}

std::vector<std::string> RecordingAudioDevice::PlayedClipNames() const {
    std::vector<std::string> names;
    for (const auto& call : _calls) {
        // Plays without a clip are left out. Names stay in call order and repeat, so a clip played
        // twice is listed twice.
        if (call.kind == AudioCallKind::Play && call.clip != kNoClip) names.push_back(call.clipName);
    }
    return names;
}

void RecordingAudioDevice::Record(AudioCallKind kind, VoiceId voice, ClipId clip, double value) {
    // The clip name is looked up at the moment of logging, so an override that removes a clip must
    // call this first.
    _calls.push_back(AudioCall{kind, voice, clip, ClipName(clip), value, _time});
}

}  // namespace driftwood::platform
