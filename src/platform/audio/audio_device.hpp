// AudioDevice: what the sound service plays through. Clips are PCM held by the device; voices play
// one clip each with their own gain, pitch, loop flag and position.
//
// Implementations: OpenAlAudioDevice (the speakers), SilentAudioDevice (headless: keeps playback
// state, advanced by Advance(dt)), RecordingAudioDevice (the silent one plus a log of every call, for
// tests). All of them follow the same rules:
// - Ids are never reused; 0 is "none". A call naming an unknown or released id does nothing, and a
//   query on one reads as empty (Stopped, 0, false).
// - Play starts a stopped voice from its set offset (0 unless SetOffset was called while stopped),
//   resumes a paused one, and restarts a playing one from the beginning. A voice without a clip
//   stays stopped.
// - Stop, and a non-looping voice reaching its clip's end, leave it Stopped at offset 0.
// - Gains (voice and master) are clamped to 0..1; pitch scales speed and frequency and is kept at or
//   above kMinPitch. Offsets are seconds into the clip, clamped to 0..Duration (OpenAL stops one
//   frame short of the end).
// - Releasing a clip stops the voices playing it and leaves them without a clip.
// One thread: the main loop's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace driftwood::platform {

using ClipId = std::uint32_t;
using VoiceId = std::uint32_t;
inline constexpr ClipId kNoClip = 0;
inline constexpr VoiceId kNoVoice = 0;

enum class VoiceState { Stopped, Playing, Paused };

// Samples are interleaved (left, right, left...) when there are two channels.
struct PcmFormat {
    int channels = 1;
    int sampleRate = 44100;
};

class AudioDevice {
  public:
    static constexpr float kMinPitch = 0.01f;

    virtual ~AudioDevice() = default;

    // Copies the samples. kNoClip, with a warning in the log, for 0 or more than 2 channels, a rate
    // of 0 or less, no samples, or a sample count that is not a whole number of frames. `name` is
    // for logs and recordings only.
    ClipId LoadClip(std::span<const float> samples, PcmFormat format = {}, std::string_view name = {});
    ClipId LoadClip(std::span<const std::int16_t> samples, PcmFormat format = {}, std::string_view name = {});
    // Devices that play nothing (silent, recording) keep only a clip's length, so they can take
    // a clip by its frame count and spare the caller making the samples. kNoClip, with a warning,
    // on a device that plays.
    virtual bool NeedsSamples() const { return true; }
    ClipId LoadClipFrames(std::size_t frames, PcmFormat format = {}, std::string_view name = {});
    virtual void ReleaseClip(ClipId clip) = 0;
    // Seconds of sound at pitch 1; 0 for an unknown clip.
    virtual double Duration(ClipId clip) const = 0;

    // kNoVoice when the device cannot make one (no device, too many voices).
    virtual VoiceId CreateVoice(ClipId clip) = 0;
    virtual void ReleaseVoice(VoiceId voice) = 0;
    // Stops the voice and gives it `clip` (kNoClip to empty it).
    virtual void SetClip(VoiceId voice, ClipId clip) = 0;
    virtual ClipId Clip(VoiceId voice) const = 0;

    virtual void Play(VoiceId voice) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual VoiceState State(VoiceId voice) const = 0;
    bool IsPlaying(VoiceId voice) const { return State(voice) == VoiceState::Playing; }

    virtual void SetGain(VoiceId voice, float gain) = 0;
    virtual float Gain(VoiceId voice) const = 0;
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    virtual float Pitch(VoiceId voice) const = 0;
    virtual void SetLooping(VoiceId voice, bool looping) = 0;
    virtual bool Looping(VoiceId voice) const = 0;
    virtual void SetOffset(VoiceId voice, double seconds) = 0;
    virtual double Offset(VoiceId voice) const = 0;

    virtual void SetMasterGain(float gain) = 0;
    virtual float MasterGain() const = 0;

    // The frame's unscaled time. Devices without a clock of their own (silent, recording) move
    // playback on by it; a real device plays on its own clock and ignores it.
    virtual void Advance(double seconds) = 0;

    // Live clips and voices (released ones excluded): for leak checks.
    virtual std::size_t ClipCount() const = 0;
    virtual std::size_t VoiceCount() const = 0;

  protected:
    // Exactly one of the spans holds the samples; the format is already checked.
    struct PcmView {
        std::span<const float> floats;
        std::span<const std::int16_t> ints;
        PcmFormat format;
        std::size_t frames = 0;

        double Seconds() const { return static_cast<double>(frames) / format.sampleRate; }
    };
    virtual ClipId LoadPcm(const PcmView& pcm, std::string_view name) = 0;

    static float ClampGain(float gain);
    static float ClampPitch(float pitch);
    static double ClampOffset(double seconds, double duration);
};

}  // namespace driftwood::platform
