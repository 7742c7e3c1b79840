// SynthTools: the few building blocks our sound recipes need beyond platform/audio/synth.hpp —
// musical pitch, natural (exponential) decays, high- and band-pass, mixing into a loop that wraps,
// and loudness balancing. Mono float PCM at kSynthSampleRate, like the rest of the toolkit.
#pragma once

#include <cstdint>

#include "platform/audio/synth.hpp"

namespace driftwood::sound {

using platform::SynthBuffer;

// Frequency of a MIDI note number (69 = A4 = 440 Hz); fractions detune.
float Midi(float note);

// A raw oscillator run: shorthand for platform::Oscillate.
SynthBuffer Osc(platform::Waveform waveform, float frequency, double seconds, float endFrequency = 0.0f,
                std::uint32_t seed = 1);

// Struck-object envelope: a short linear attack, then exp(-t / tau), ending at exactly 0 so the
// clip never clicks.
void Decay(SynthBuffer& buffer, double tau, double attack = 0.002);

// Linear fade-in and fade-out over the given seconds.
void Fade(SynthBuffer& buffer, double in, double out);

// One-pole high-pass (the input minus its low-pass), `poles` times.
void HighPass(SynthBuffer& buffer, float cutoffHz, int poles = 1);
void BandPass(SynthBuffer& buffer, float lowHz, float highHz, int poles = 1);

// Multiplies by 1 - depth + depth * (0.5 + 0.5 sin(2 pi rate t)).
void Tremolo(SynthBuffer& buffer, float rateHz, float depth);

// Adds `sound` × gain into `loop` from `atSeconds`, wrapping past the end to the start, so a note
// that rings over the loop point carries on at the top and the loop has no seam. `loop` keeps
// its length.
void MixLooped(SynthBuffer& loop, const SynthBuffer& sound, double atSeconds, float gain = 1.0f);

// The loudest RMS over consecutive windows: how loud a short sound is while it sounds, whatever
// its silent tail.
float ShortTermRms(const SynthBuffer& buffer, double windowSeconds = 0.05);

// Scales to a short-term RMS of `targetRms`, backing off so the peak stays at or below `maxPeak`.
void Balance(SynthBuffer& buffer, float targetRms, float maxPeak);

}  // namespace driftwood::sound
