// ShadowedAudioDevice: a device that plays through another (the speakers) while every answer the
// game gets back comes from a silent device given the same commands and the frame's clock. What
// the game does then never hangs on the sound card's own clock or voice limit, so a recorded
// window run replays headless to the same world.
#pragma once

#include <memory>
#include <unordered_map>

#include "platform/audio/silent_audio_device.hpp"

namespace driftwood::platform {

class ShadowedAudioDevice : public AudioDevice {
  public:
    explicit ShadowedAudioDevice(std::unique_ptr<AudioDevice> speakers);

    bool NeedsSamples() const override { return _speakers->NeedsSamples(); }
    void ReleaseClip(ClipId clip) override;
    double Duration(ClipId clip) const override { return _shadow.Duration(clip); }

    VoiceId CreateVoice(ClipId clip) override;
    void ReleaseVoice(VoiceId voice) override;
    void SetClip(VoiceId voice, ClipId clip) override;
    ClipId Clip(VoiceId voice) const override { return _shadow.Clip(voice); }

    void Play(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    VoiceState State(VoiceId voice) const override { return _shadow.State(voice); }

    void SetGain(VoiceId voice, float gain) override;
    float Gain(VoiceId voice) const override { return _shadow.Gain(voice); }
    void SetPitch(VoiceId voice, float pitch) override;
    float Pitch(VoiceId voice) const override { return _shadow.Pitch(voice); }
    void SetLooping(VoiceId voice, bool looping) override;
    bool Looping(VoiceId voice) const override { return _shadow.Looping(voice); }
    void SetOffset(VoiceId voice, double seconds) override;
    double Offset(VoiceId voice) const override { return _shadow.Offset(voice); }

    void SetMasterGain(float gain) override;
    float MasterGain() const override { return _shadow.MasterGain(); }

    void Advance(double seconds) override;

    std::size_t ClipCount() const override { return _shadow.ClipCount(); }
    std::size_t VoiceCount() const override { return _shadow.VoiceCount(); }

  protected:
    ClipId LoadPcm(const PcmView& pcm, std::string_view name) override;

  private:
    // The speakers' id for a shadow id; 0 when they have none (a voice they could not make).
    ClipId SpeakerClip(ClipId clip) const;
    VoiceId SpeakerVoice(VoiceId voice) const;

    std::unique_ptr<AudioDevice> _speakers;
    SilentAudioDevice _shadow;
    std::unordered_map<ClipId, ClipId> _clips;
    std::unordered_map<VoiceId, VoiceId> _voices;
};

}  // namespace driftwood::platform
