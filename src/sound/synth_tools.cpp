// SynthTools.
#include "sound/synth_tools.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace driftwood::sound {

using platform::kSynthSampleRate;
using platform::SynthFrames;

// Twelve notes double the frequency: note 81 gives 440 * 2^1 = 880 Hz, note 57 gives 220 Hz.
float Midi(float note) {
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

namespace {

// A steady sine by rotating a phasor: a multiply-add per sample instead of sin(), which matters
// for the many held notes of the music. Renormalised now and then so it never drifts in level.
SynthBuffer SteadySine(float frequency, double seconds) {
    SynthBuffer out(SynthFrames(seconds));
    const double w = 2.0 * std::numbers::pi * frequency / kSynthSampleRate;
    // The rotation by one sample's phase step, computed once and applied to (re, im) for every
    // sample.
    const double c = std::cos(w), s = std::sin(w);
    double re = 1.0, im = 0.0;  // cos, sin of the phase: starts at 0 rising, like Oscillate
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<float>(im);
        // Kept apart because the next line still needs the old re; overwriting it first would
        // distort the rotation.
        const double nextRe = re * c - im * s;
        im = re * s + im * c;
        re = nextRe;
        // True at i = 1023, 2047 and so on. Both parts are scaled by the same factor, so the
        // length returns to 1 and the phase is unchanged.
        if ((i & 1023) == 1023) {
            const double norm = 1.0 / std::sqrt(re * re + im * im);
            re *= norm;
            im *= norm;
        }
    }
    return out;
}

}  // namespace

SynthBuffer Osc(platform::Waveform waveform, float frequency, double seconds, float endFrequency,
                std::uint32_t seed) {
    // An end frequency of zero or less means no sweep, and so does one equal to the start.
    const bool steady = endFrequency <= 0.0f || endFrequency == frequency;
    if (waveform == platform::Waveform::Sine && steady && frequency > 0)
        return SteadySine(frequency, seconds);
    platform::Tone tone;
    tone.waveform = waveform;
    tone.frequency = frequency;
    tone.endFrequency = endFrequency;
    // A steady tone needs no per-sample power: the linear path costs one add.
    if (steady) tone.sweep = platform::SweepCurve::Linear;
    tone.seconds = seconds;
    tone.amplitude = 1.0f;
    tone.seed = seed;
    return platform::Oscillate(tone);
}

void Decay(SynthBuffer& buffer, double tau, double attack) {
    if (buffer.empty()) return;
    // Capped at the buffer's length. With zero attack frames the ramp below is never entered, so
    // nothing is divided by zero.
    const std::size_t attackFrames = std::min(SynthFrames(attack), buffer.size());
    // A running product instead of exp() per sample.
    const double step = std::exp(-1.0 / (std::max(tau, 1e-4) * kSynthSampleRate));
    double level = 1.0;
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        // The decay already runs during the attack, so the gain at the end of the ramp is slightly
        // below 1.
        double gain = level;
        if (i < attackFrames) gain *= static_cast<double>(i) / static_cast<double>(attackFrames);
        buffer[i] = static_cast<float>(buffer[i] * gain);
        level *= step;
    }
    // An exponential never reaches zero by itself; this 4 ms fade takes the last sample there.
    Fade(buffer, 0.0, 0.004);
}

// Both ramps are capped at the buffer's length, and in a short buffer they may overlap, where
// their gains multiply. A fade-in of 4 frames scales by 0, 0.25, 0.5 and 0.75, then leaves the
// rest alone.
void Fade(SynthBuffer& buffer, double in, double out) {
    const std::size_t n = buffer.size();
    const std::size_t inFrames = std::min(SynthFrames(in), n);
    const std::size_t outFrames = std::min(SynthFrames(out), n);
    for (std::size_t i = 0; i < inFrames; ++i)
        buffer[i] *= static_cast<float>(i) / static_cast<float>(inFrames);
    // The last sample lands on exactly 0.
    for (std::size_t i = 0; i < outFrames; ++i)
        buffer[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(outFrames);
}

void HighPass(SynthBuffer& buffer, float cutoffHz, int poles) {
    for (int pole = 0; pole < poles; ++pole) {
        // LowPass works in place, so it gets a copy and the original stays available for the
        // subtraction. Each further pole filters the result of the one before.
        SynthBuffer low = buffer;
        platform::LowPass(low, cutoffHz, 1);
        for (std::size_t i = 0; i < buffer.size(); ++i) buffer[i] -= low[i];
    }
}

// lowHz is the high-pass cutoff and highHz the low-pass one, so lowHz must be the smaller for a
// band to remain.
void BandPass(SynthBuffer& buffer, float lowHz, float highHz, int poles) {
    HighPass(buffer, lowHz, poles);
    platform::LowPass(buffer, highHz, poles);
}

void Tremolo(SynthBuffer& buffer, float rateHz, float depth) {
    const double w = 2.0 * std::numbers::pi * rateHz / kSynthSampleRate;
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        // Runs from 0 to 1, starting at 0.5. With depth 0.4 the gain swings between 0.6 and 1 and
        // begins at 0.8.
        const double wobble = 0.5 + 0.5 * std::sin(w * static_cast<double>(i));
        buffer[i] = static_cast<float>(buffer[i] * (1.0 - depth + depth * wobble));
    }
}

void MixLooped(SynthBuffer& loop, const SynthBuffer& sound, double atSeconds, float gain) {
    if (loop.empty()) return;
    // A start past the end wraps too: in a loop of 100 frames, frame 250 becomes 50. The check for
    // an empty loop must come first, as the modulo would divide by zero.
    std::size_t at = SynthFrames(atSeconds) % loop.size();
    // A sound longer than the loop goes round more than once and adds onto its own earlier part.
    for (float sample : sound) {
        loop[at] += sample * gain;
        if (++at == loop.size()) at = 0;
    }
}

float ShortTermRms(const SynthBuffer& buffer, double windowSeconds) {
    const std::size_t window = std::max<std::size_t>(SynthFrames(windowSeconds), 1);
    double loudest = 0;
    // Half-overlapping windows, so a burst straddling two windows is still measured whole.
    for (std::size_t start = 0; start < buffer.size(); start += std::max<std::size_t>(window / 2, 1)) {
        const std::size_t end = std::min(start + window, buffer.size());
        double sum = 0;
        for (std::size_t i = start; i < end; ++i) sum += static_cast<double>(buffer[i]) * buffer[i];
        // Divides by the full window even when the buffer ends sooner, as if silence followed. A
        // constant 1 filling half a window gives a mean of 0.5, so an RMS of about 0.71.
        loudest = std::max(loudest, sum / static_cast<double>(window));
        // Later windows would cover only part of the stretch just measured.
        if (end == buffer.size()) break;
    }
    return static_cast<float>(std::sqrt(loudest));
}

void Balance(SynthBuffer& buffer, float targetRms, float maxPeak) {
    const float rms = ShortTermRms(buffer);
    const float peak = platform::Peak(buffer);
    // A silent or empty buffer stays as it is; the divisions below need both values above zero.
    if (rms <= 0 || peak <= 0) return;
    // The smaller gain wins. With RMS 0.1, peak 0.5, target 0.3 and maxPeak 0.9 the choice is 3 or
    // 1.8, so 1.8 applies and the RMS ends at 0.18.
    const float gain = std::min(targetRms / rms, maxPeak / peak);
    platform::ApplyGain(buffer, gain);
}

}  // namespace driftwood::sound
