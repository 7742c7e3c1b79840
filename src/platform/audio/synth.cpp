// Synth.
#include "platform/audio/synth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace driftwood::platform {

namespace {

// Generates and shapes mono sample buffers. Oscillate writes a waveform by stepping a phase from
// frame to frame, and the envelope, filter, gain and loop steps then rework a buffer in place.
// Times in seconds become frame counts through SynthFrames, or are scaled by the same sample rate.
// Nothing is kept between calls: even the noise state is local to one Oscillate call, so equal
// input gives equal output.
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Smooths the jump of a saw or square edge over one sample either side, which removes most of the
// aliasing a naive edge makes at game-sound pitches.
double PolyBlep(double t, double dt) {
    // A frequency of 0 gives dt 0, which must not reach the divisions below.
    if (dt <= 0) return 0;
    // Just after the edge the correction climbs from -1 to 0, and just before it from 0 to 1. With
    // dt 0.1, t 0.05 gives -0.25 and t 0.95 gives 0.25.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0;
}

std::uint32_t NextRandom(std::uint32_t& state) {
    // xorshift32: a fixed sequence per seed, on every platform.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

}  // namespace

std::size_t SynthFrames(double seconds) {
    // Written as a negation so that NaN also gives 0 frames, like zero and negative times.
    if (!(seconds > 0)) return 0;
    // Rounds to the nearest frame: 0.25 s is 11025 frames.
    return static_cast<std::size_t>(std::llround(seconds * kSynthSampleRate));
}

double SynthSeconds(const SynthBuffer& buffer) {
    return static_cast<double>(buffer.size()) / kSynthSampleRate;
}

SynthBuffer Silence(double seconds) {
    return SynthBuffer(SynthFrames(seconds), 0.0f);
}

SynthBuffer Oscillate(const Tone& tone) {
    const std::size_t frames = SynthFrames(tone.seconds);
    SynthBuffer out(frames);
    const double start = std::max(tone.frequency, 0.0f);
    const double end = tone.endFrequency > 0 ? tone.endFrequency : start;
    // The exponential form needs a ratio, so a sweep starting at 0 Hz falls back to linear.
    // Halfway from 220 to 880 Hz, exponential gives 440 and linear 550.
    const bool exponential = tone.sweep == SweepCurve::Exponential && start > 0 && end > 0;
    const double width = std::clamp(static_cast<double>(tone.pulseWidth), 0.01, 0.99);
    // Xorshift never leaves state 0, which would hold the noise at a constant -1, so seed 0 is
    // replaced.
    std::uint32_t noise = tone.seed != 0 ? tone.seed : 0x9E3779B9u;
    double phase = 0;  // 0..1 through the current period
    for (std::size_t i = 0; i < frames; ++i) {
        // Dividing by frames - 1 puts the end frequency on the last frame; a single frame would
        // divide by zero.
        const double u = frames > 1 ? static_cast<double>(i) / static_cast<double>(frames - 1) : 0.0;
        const double frequency = exponential ? start * std::pow(end / start, u) : start + (end - start) * u;
        // At most half a period per frame: this keeps the two PolyBlep windows from overlapping
        // and lets one subtraction wrap the phase.
        const double dt = std::min(frequency / kSynthSampleRate, 0.5);
        double value = 0;
        switch (tone.waveform) {
            case Waveform::Sine:
                value = std::sin(kTwoPi * phase);
                break;
            case Waveform::Square: {
                value = phase < width ? 1.0 : -1.0;
                value += PolyBlep(phase, dt);
                // The falling edge sits at width, so the phase is shifted to read 0 there: with
                // width 0.25, phase 0.25 becomes 1.0 and wraps to 0. Adding 1 keeps the fmod
                // argument positive.
                value -= PolyBlep(std::fmod(phase + 1.0 - width, 1.0), dt);
                break;
            }
            case Waveform::Saw:
                // The saw jumps down at the wrap, so the correction is subtracted where the
                // square's rising edge adds it.
                value = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
                break;
            case Waveform::Triangle:
                // Starts at 0 rising, like the sine.
                value = phase < 0.25 ? 4.0 * phase : phase < 0.75 ? 2.0 - 4.0 * phase : 4.0 * phase - 4.0;
                break;
            case Waveform::Noise:
                value = NextRandom(noise) / 2147483647.5 - 1.0;
                break;
        }
        out[i] = static_cast<float>(value * tone.amplitude);
        // Accumulating the phase, rather than computing it from i and the current frequency, keeps
        // the wave unbroken during a sweep.
        phase += dt;
        if (phase >= 1.0) phase -= 1.0;
    }
    return out;
}

void ApplyEnvelope(SynthBuffer& buffer, const Envelope& envelope) {
    const double total = static_cast<double>(buffer.size());
    if (total == 0) return;
    double attack = std::max(envelope.attack, 0.0) * kSynthSampleRate;
    double decay = std::max(envelope.decay, 0.0) * kSynthSampleRate;
    double release = std::max(envelope.release, 0.0) * kSynthSampleRate;
    const double shaped = attack + decay + release;
    // Attack 0.1, decay 0.1 and release 0.2 s on a 0.2 s buffer are halved to 0.05, 0.05 and 0.1,
    // leaving no sustain stretch.
    if (shaped > total) {
        const double scale = total / shaped;
        attack *= scale;
        decay *= scale;
        release *= scale;
    }
    const double sustain = std::clamp(static_cast<double>(envelope.sustain), 0.0, 1.0);
    const double releaseStart = total - release;
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        const double t = static_cast<double>(i);
        double level;
        // With 100 samples and a release of 5, samples 95 to 99 get 4/4, 3/4, 2/4, 1/4 and 0 of
        // the sustain level.
        if (t >= releaseStart) {
            // Reaches exactly 0 on the last sample.
            const double span = std::max(release - 1.0, 1.0);
            level = sustain * std::max(0.0, (total - 1.0 - t) / span);
        } else if (t < attack) {
            // A zero attack or decay never enters its branch, so neither division sees a zero.
            level = t / attack;
        } else if (t < attack + decay) {
            level = 1.0 - (1.0 - sustain) * (t - attack) / decay;
        } else {
            level = sustain;
        }
        buffer[i] = static_cast<float>(buffer[i] * level);
    }
}

SynthBuffer RenderTone(const Tone& tone, const Envelope& envelope) {
    SynthBuffer buffer = Oscillate(tone);
    ApplyEnvelope(buffer, envelope);
    return buffer;
}

void LowPass(SynthBuffer& buffer, float cutoffHz, int poles) {
    if (!(cutoffHz > 0)) return;
    // The share of the gap to the input closed per sample, about 0.13 at 1000 Hz. It stays within
    // 0..1, so the state can't overshoot.
    const double alpha = 1.0 - std::exp(-kTwoPi * cutoffHz / kSynthSampleRate);
    for (int pole = 0; pole < poles; ++pole) {
        double state = 0;
        for (float& sample : buffer) {
            state += alpha * (sample - state);
            sample = static_cast<float>(state);
        }
    }
}

void ApplyGain(SynthBuffer& buffer, float gain) {
    for (float& sample : buffer) sample *= gain;
}

void MixInto(SynthBuffer& into, const SynthBuffer& sound, double atSeconds, float gain) {
    const std::size_t start = SynthFrames(atSeconds);
    // New frames start at zero, so the addition below works past the old end too. The sum isn't
    // clamped.
    if (into.size() < start + sound.size()) into.resize(start + sound.size(), 0.0f);
    for (std::size_t i = 0; i < sound.size(); ++i) into[start + i] += sound[i] * gain;
}

float Peak(const SynthBuffer& buffer) {
    float peak = 0;
    for (float sample : buffer) peak = std::max(peak, std::abs(sample));
    return peak;
}

float Rms(const SynthBuffer& buffer) {
    if (buffer.empty()) return 0;
    double sum = 0;
    for (float sample : buffer) sum += static_cast<double>(sample) * sample;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(buffer.size())));
}

void Normalize(SynthBuffer& buffer, float peak) {
    const float current = Peak(buffer);
    // A silent or empty buffer has peak 0 and would divide by zero.
    if (current <= 0) return;
    ApplyGain(buffer, peak / current);
}

void MakeSeamlessLoop(SynthBuffer& buffer, double crossfadeSeconds, bool equalPower) {
    // Capping at half keeps the head and tail ranges apart, so no tail sample is overwritten
    // before it is read.
    const std::size_t fade = std::min(SynthFrames(crossfadeSeconds), buffer.size() / 2);
    if (fade == 0) return;
    // With 10 frames and a fade of 4, frames 6 to 9 fold over 0 to 3 and 6 frames remain. Frame 0
    // becomes old frame 6, which followed old frame 5, the new last one.
    const std::size_t tail = buffer.size() - fade;
    // The new start is the old tail fading out over the old head fading in: its first sample is
    // the one that followed the new last sample in the original, so the wrap is continuous.
    for (std::size_t i = 0; i < fade; ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(fade);
        const double in = equalPower ? std::sin(x * std::numbers::pi / 2) : x;
        const double out = equalPower ? std::cos(x * std::numbers::pi / 2) : 1.0 - x;
        buffer[i] = static_cast<float>(buffer[i] * in + buffer[tail + i] * out);
    }
    buffer.resize(tail);
}

// The clamp keeps the scaled value within -32767..32767, so the narrowing cast can't overflow.
std::vector<std::int16_t> ToInt16(const SynthBuffer& buffer) {
    std::vector<std::int16_t> out;
    out.reserve(buffer.size());
    for (float sample : buffer)
        out.push_back(static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f)));
    return out;
}

}  // namespace driftwood::platform
