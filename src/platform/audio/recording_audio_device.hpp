// RecordingAudioDevice: the silent device plus a log of every command it was given, with its
// arguments and the device time, so game tests can assert what was played, how loud and when.
// Queries and Advance are not logged; Advance still moves playback on exactly as the silent one.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/silent_audio_device.hpp"

namespace driftwood::platform {

enum class AudioCallKind {
    LoadClip,
    ReleaseClip,
    CreateVoice,
    ReleaseVoice,
    SetClip,
    Play,
    Pause,
    Stop,
    SetGain,
    SetPitch,
    SetLooping,
    SetOffset,
    SetMasterGain,
};

const char* ToString(AudioCallKind kind);

struct AudioCall {
    AudioCallKind kind;
    VoiceId voice = kNoVoice;  // the voice made or acted on
    ClipId clip = kNoClip;     // the clip loaded, released or given, else the voice's clip at the call
    std::string clipName;      // that clip's name
    // The argument: gain, pitch, offset, 1/0 for looping; the clip's duration for LoadClip. Gains
    // and pitches are recorded as asked, before clamping.
    double value = 0;
    double time = 0;  // seconds of Advance before the call
};

// "Play voice 3 clip 2 'hit' value 0 at 1.5s": for failure messages.
std::string Describe(const AudioCall& call);

class RecordingAudioDevice : public SilentAudioDevice {
  public:
    void ReleaseClip(ClipId clip) override;
    VoiceId CreateVoice(ClipId clip) override;
    void ReleaseVoice(VoiceId voice) override;
    void SetClip(VoiceId voice, ClipId clip) override;
    void Play(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetLooping(VoiceId voice, bool looping) override;
    void SetOffset(VoiceId voice, double seconds) override;
    void SetMasterGain(float gain) override;
    void Advance(double seconds) override;

    const std::vector<AudioCall>& Calls() const { return _calls; }
    std::vector<AudioCall> CallsOf(AudioCallKind kind) const;
    std::size_t Count(AudioCallKind kind) const;
    // The clip names of every Play of a voice with a clip, in order.
    std::vector<std::string> PlayedClipNames() const;
    double Time() const { return _time; }
    void ClearCalls() { _calls.clear(); }

  protected:
    ClipId LoadPcm(const PcmView& pcm, std::string_view name) override;

  private:
    void Record(AudioCallKind kind, VoiceId voice, ClipId clip, double value = 0);
    void RecordVoice(AudioCallKind kind, VoiceId voice, double value = 0) {
        Record(kind, voice, Clip(voice), value);
    }

    std::vector<AudioCall> _calls;
    double _time = 0;
};

}  // namespace driftwood::platform
