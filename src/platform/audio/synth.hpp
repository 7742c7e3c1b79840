// Synth: a small toolkit for making the game's sounds from code, so no sound file comes from
// elsewhere. Everything works on SynthBuffer, mono float PCM at kSynthSampleRate, nominally in
// -1..1; load the result with AudioDevice::LoadClip(buffer).
//
// A sound is built in steps: RenderTone (an oscillator with an optional pitch sweep, shaped by an
// ADSR envelope), LowPass to soften, MixInto to layer several tones at offsets, Normalize to a peak
// below 1 so nothing clips, and MakeSeamlessLoop for music and ambience that repeat.
// Everything is deterministic: noise comes from a seeded generator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace driftwood::platform {

inline constexpr int kSynthSampleRate = 44100;

using SynthBuffer = std::vector<float>;

enum class Waveform { Sine, Square, Saw, Triangle, Noise };

// Exponential sweeps move by equal musical steps per second; linear ones by equal Hz.
enum class SweepCurve { Exponential, Linear };

struct Tone {
    Waveform waveform = Waveform::Sine;
    float frequency = 440.0f;   // Hz at the start
    float endFrequency = 0.0f;  // Hz at the end; 0 keeps `frequency` (no sweep)
    SweepCurve sweep = SweepCurve::Exponential;
    double seconds = 0.25;
    float amplitude = 0.8f;
    float pulseWidth = 0.5f;  // Square: the share of each period spent high
    std::uint32_t seed = 1;   // Noise
};

// Seconds are absolute; sustain is a level (0..1). The envelope is fitted to the whole buffer:
// the sustain stretches to fill it, and when the buffer is shorter than attack + decay + release
// those three shrink in proportion. It ends at exactly 0, so a clip never ends in a click.
struct Envelope {
    double attack = 0.005;
    double decay = 0.05;
    float sustain = 0.8f;
    double release = 0.05;
};

std::size_t SynthFrames(double seconds);
double SynthSeconds(const SynthBuffer& buffer);

SynthBuffer Silence(double seconds);
// The raw oscillator: band-limited square and saw (polyBLEP), phase-continuous through a sweep.
SynthBuffer Oscillate(const Tone& tone);
void ApplyEnvelope(SynthBuffer& buffer, const Envelope& envelope);
// Oscillate + ApplyEnvelope.
SynthBuffer RenderTone(const Tone& tone, const Envelope& envelope = {});

// One-pole low-pass, `poles` times in series (each adds 6 dB per octave above the cutoff).
void LowPass(SynthBuffer& buffer, float cutoffHz, int poles = 1);
void ApplyGain(SynthBuffer& buffer, float gain);
// Adds `sound` × gain into `into` starting at `atSeconds`, growing `into` as needed.
void MixInto(SynthBuffer& into, const SynthBuffer& sound, double atSeconds = 0, float gain = 1.0f);

float Peak(const SynthBuffer& buffer);
float Rms(const SynthBuffer& buffer);
// Scales so the largest magnitude is `peak`; a silent buffer stays silent.
void Normalize(SynthBuffer& buffer, float peak = 0.9f);

// Crossfades the last `crossfadeSeconds` into the start and drops them, so that playing the buffer
// on repeat runs from its end straight into its start without a seam. The buffer gets shorter by
// the crossfade (at most half its length). Equal-power fades suit unrelated material (noise, chords);
// linear ones suit material that lines up with itself.
void MakeSeamlessLoop(SynthBuffer& buffer, double crossfadeSeconds, bool equalPower = true);

// For devices or files that want 16-bit samples; clamps to -1..1 first.
std::vector<std::int16_t> ToInt16(const SynthBuffer& buffer);

}  // namespace driftwood::platform
