// AudioDevice: the checks every device shares.
#include "platform/audio/audio_device.hpp"

#include <algorithm>
#include <cmath>

#include "platform/log/log.hpp"

namespace driftwood::platform {

namespace {

// Checks a clip's format and length, then wraps the samples in a PcmView for the device's own
// LoadPcm; the clamps below give devices one shared rule for gain, pitch and offset. All three
// load functions go through CheckFormat first, so LoadPcm can rely on one or two channels and a
// positive rate.
bool CheckFormat(std::size_t samples, PcmFormat format, std::string_view name) {
    const char* problem = nullptr;
    // The channel range is settled before the modulo divides by it, so 0 channels gives a message
    // and not a division by zero. Five stereo samples fail, as 5 % 2 is 1.
    if (format.channels < 1 || format.channels > 2)
        problem = "only mono and stereo clips are supported";
    else if (format.sampleRate <= 0)
        problem = "the sample rate must be positive";
    else if (samples == 0)
        problem = "no samples";
    else if (samples % static_cast<std::size_t>(format.channels) != 0)
        problem = "the sample count is not a whole number of frames";
    if (problem == nullptr) return true;
    Log::Warn("audio: clip '{}' not loaded: {} ({} samples, {} channels, {} Hz)", name, problem, samples,
              format.channels, format.sampleRate);
    return false;
}

}  // namespace

ClipId AudioDevice::LoadClip(std::span<const float> samples, PcmFormat format, std::string_view name) {
    if (!CheckFormat(samples.size(), format, name)) return kNoClip;
    return LoadPcm(PcmView{samples, {}, format, samples.size() / static_cast<std::size_t>(format.channels)},
                   name);
}

ClipId AudioDevice::LoadClipFrames(std::size_t frames, PcmFormat format, std::string_view name) {
    if (NeedsSamples()) {
        Log::Warn("audio: clip '{}' not loaded: this device plays, so it needs the samples", name);
        return kNoClip;
    }
    // Raising the count to 1 keeps a negative one from turning into a huge size_t; CheckFormat
    // still sees the real format and rejects it.
    if (!CheckFormat(frames * static_cast<std::size_t>(std::max(format.channels, 1)), format, name))
        return kNoClip;
    return LoadPcm(PcmView{{}, {}, format, frames}, name);
}

ClipId AudioDevice::LoadClip(std::span<const std::int16_t> samples, PcmFormat format, std::string_view name) {
    if (!CheckFormat(samples.size(), format, name)) return kNoClip;
    return LoadPcm(PcmView{{}, samples, format, samples.size() / static_cast<std::size_t>(format.channels)},
                   name);
}

float AudioDevice::ClampGain(float gain) {
    // Comparisons with NaN are false, so std::clamp would let it through.
    if (std::isnan(gain)) return 0.0f;
    return std::clamp(gain, 0.0f, 1.0f);
}

float AudioDevice::ClampPitch(float pitch) {
    if (std::isnan(pitch)) return 1.0f;
    return std::max(pitch, kMinPitch);
}

double AudioDevice::ClampOffset(double seconds, double duration) {
    if (std::isnan(seconds)) return 0.0;
    // std::clamp needs an upper bound no lower than the lower one, so a negative duration counts
    // as 0.
    return std::clamp(seconds, 0.0, std::max(duration, 0.0));
}

}  // namespace driftwood::platform
