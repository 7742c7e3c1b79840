// SilentAudioDevice: the headless device. It plays nothing but keeps every voice's state and moves
// playback on by Advance(dt), so looping, finishing and positions behave as on a real device, frame
// by frame and reproducibly.
#pragma once

#include <map>
#include <string>

#include "platform/audio/audio_device.hpp"

namespace driftwood::platform {

class SilentAudioDevice : public AudioDevice {
  public:
    bool NeedsSamples() const override { return false; }
    void ReleaseClip(ClipId clip) override;
    double Duration(ClipId clip) const override;

    VoiceId CreateVoice(ClipId clip) override;
    void ReleaseVoice(VoiceId voice) override;
    void SetClip(VoiceId voice, ClipId clip) override;
    ClipId Clip(VoiceId voice) const override;

    void Play(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    VoiceState State(VoiceId voice) const override;

    void SetGain(VoiceId voice, float gain) override;
    float Gain(VoiceId voice) const override;
    void SetPitch(VoiceId voice, float pitch) override;
    float Pitch(VoiceId voice) const override;
    void SetLooping(VoiceId voice, bool looping) override;
    bool Looping(VoiceId voice) const override;
    void SetOffset(VoiceId voice, double seconds) override;
    double Offset(VoiceId voice) const override;

    void SetMasterGain(float gain) override;
    float MasterGain() const override { return _masterGain; }

    // Each playing voice moves on by seconds × pitch, wrapping when it loops and stopping at the end
    // otherwise. Negative time is ignored.
    void Advance(double seconds) override;

    std::size_t ClipCount() const override { return _clips.size(); }
    std::size_t VoiceCount() const override { return _voices.size(); }

    // The name a clip was loaded under ("" when unknown).
    std::string ClipName(ClipId clip) const;

  protected:
    ClipId LoadPcm(const PcmView& pcm, std::string_view name) override;

  private:
    struct ClipInfo {
        double duration = 0;
        std::string name;
    };
    struct Voice {
        ClipId clip = kNoClip;
        VoiceState state = VoiceState::Stopped;
        float gain = 1.0f;
        float pitch = 1.0f;
        bool looping = false;
        double offset = 0;
    };

    Voice* FindVoice(VoiceId voice);
    const Voice* FindVoice(VoiceId voice) const;

    // Ordered by id, so Advance walks voices in creation order.
    std::map<ClipId, ClipInfo> _clips;
    std::map<VoiceId, Voice> _voices;
    ClipId _nextClip = 1;
    VoiceId _nextVoice = 1;
    float _masterGain = 1.0f;
};

}  // namespace driftwood::platform
