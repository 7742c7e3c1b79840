// OpenAlAudioDevice: the speakers, through OpenAL Soft.
//
// Open() may fail: machines without a sound card have no device (set ALSOFT_DRIVERS=null for a
// device that plays into nothing, or ALSOFT_DRIVERS=wave with an ALSOFT_CONF file holding
// "[wave]\nfile=OUT.wav" to record the mix). Open then returns false after one line in the log, and
// until an Open succeeds every call does nothing and every query reads as empty: the game runs on
// without sound (OpenAudioDevice in open_audio_device.hpp falls back to a silent device instead).
// Close() releases every clip and voice. Playback runs on OpenAL's own clock; Advance is ignored.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_device.hpp"

namespace driftwood::platform {

class OpenAlAudioDevice final : public AudioDevice {
  public:
    OpenAlAudioDevice();
    ~OpenAlAudioDevice() override;
    OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
    OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;

    // The default output unless a device name is given. True when already open.
    bool Open(const char* deviceName = nullptr);
    void Close();
    bool IsOpen() const;
    // OpenAL's name for the opened output ("" when closed).
    std::string DeviceName() const;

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
    float MasterGain() const override;

    void Advance(double) override {}

    std::size_t ClipCount() const override;
    std::size_t VoiceCount() const override;

  protected:
    ClipId LoadPcm(const PcmView& pcm, std::string_view name) override;

  private:
    // OpenAL's types stay out of this header.
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace driftwood::platform
