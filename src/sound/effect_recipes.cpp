// EffectRecipes: short, bright and distinct, so each event reads at once over the sea music.
// Pick-ups are tiny percussive sounds, rewards are bells and fanfares, damage is low and rough.
#include "sound/effect_recipes.hpp"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "sound/synth_tools.hpp"

namespace driftwood::sound::recipes {

using platform::MixInto;
using platform::Silence;
using W = platform::Waveform;

namespace {

struct Partial {
    float ratio;
    float level;
};

// A struck bell or bar: sine partials over `frequency`; higher ones die sooner, as in metal.
SynthBuffer Bell(float frequency, double seconds, double tau, std::initializer_list<Partial> partials) {
    SynthBuffer out = Silence(seconds);
    for (const Partial& p : partials) {
        SynthBuffer tone = Osc(W::Sine, frequency * p.ratio, seconds);
        Decay(tone, tau / std::sqrt(p.ratio), 0.001);
        MixInto(out, tone, 0, p.level);
    }
    return out;
}

// Filtered noise that dies away: clicks, cracks, splashes and cymbals.
SynthBuffer Burst(double seconds, float lowHz, float highHz, double tau, std::uint32_t seed, int poles = 1) {
    SynthBuffer noise = Osc(W::Noise, 0, seconds, 0, seed);
    if (lowHz > 0) HighPass(noise, lowHz, poles);
    if (highHz > 0) platform::LowPass(noise, highHz, poles);
    Decay(noise, tau, 0.001);
    return noise;
}

// A falling sine: the body of a knock, a thump or a kick.
SynthBuffer Thump(float from, float to, double seconds, double tau) {
    SynthBuffer tone = Osc(W::Sine, from, seconds, to);
    Decay(tone, tau, 0.001);
    return tone;
}

// A brass-like note: two slightly detuned saws through a soft low-pass, swelling in quickly.
SynthBuffer Brass(float note, double seconds, float cutoff = 1800.0f) {
    SynthBuffer out = Osc(W::Saw, Midi(note), seconds);
    MixInto(out, Osc(W::Saw, Midi(note + 0.08f), seconds), 0, 0.7f);
    platform::LowPass(out, cutoff, 2);
    platform::ApplyEnvelope(out, {0.02, 0.08, 0.75f, std::min(0.12, seconds / 2)});
    return out;
}

// A rising sine chirp: a bubble or a "bloop".
SynthBuffer Bubble(float from, float to, double seconds) {
    SynthBuffer tone = Osc(W::Sine, from, seconds, to);
    platform::ApplyEnvelope(tone, {0.004, 0.02, 0.7f, seconds * 0.5});
    return tone;
}

template <class T>
const T& Pick(std::initializer_list<T> choices, int variant) {
    const int n = static_cast<int>(choices.size());
    return choices.begin()[((variant % n) + n) % n];
}

}  // namespace

SynthBuffer Hurt(int variant) {
    const auto [from, to] = Pick<std::pair<float, float>>({{330.0f, 150.0f}, {290.0f, 128.0f}}, variant);
    // A rough, falling "ugh": a buzzing saw with a little wobble, over a body thump.
    SynthBuffer voice = Osc(W::Saw, from, 0.26, to);
    Tremolo(voice, 28.0f, 0.35f);
    platform::LowPass(voice, 1300.0f, 2);
    platform::ApplyEnvelope(voice, {0.012, 0.06, 0.6f, 0.12});
    SynthBuffer out = Thump(130.0f, 60.0f, 0.14, 0.045);
    MixInto(out, voice, 0.0, 0.9f);
    MixInto(out, Burst(0.05, 200.0f, 2200.0f, 0.012, 11 + variant), 0.0, 0.5f);
    return out;
}

SynthBuffer UnlockSlot() {
    // A rising C-major sparkle over a soft body: something new was built.
    SynthBuffer out = Thump(196.0f, 170.0f, 0.3, 0.09);
    platform::ApplyGain(out, 0.6f);
    const float notes[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i) {
        const double length = i == 3 ? 0.6 : 0.4;
        MixInto(out, Bell(Midi(notes[i]), length, 0.22, {{1, 1.0f}, {2, 0.25f}, {3, 0.08f}}), 0.07 * i,
                i == 3 ? 0.8f : 0.6f);
    }
    SynthBuffer shimmer = Osc(W::Noise, 0, 0.5, 0, 21);
    BandPass(shimmer, 5000.0f, 11000.0f);
    platform::ApplyEnvelope(shimmer, {0.25, 0.05, 0.8f, 0.2});
    MixInto(out, shimmer, 0.05, 0.12f);
    return out;
}

SynthBuffer WoodTake(int variant) {
    const float f = Pick({520.0f, 600.0f, 460.0f}, variant);
    // A hollow knock: a triangle that drops a little in pitch, a faint overtone and a click.
    SynthBuffer out = Osc(W::Triangle, f, 0.12, f * 0.82f);
    Decay(out, 0.034);
    SynthBuffer overtone = Osc(W::Sine, f * 2.3f, 0.08);
    Decay(overtone, 0.018);
    MixInto(out, overtone, 0, 0.35f);
    MixInto(out, Burst(0.016, 1500.0f, 5000.0f, 0.004, 31 + variant), 0, 0.45f);
    platform::LowPass(out, 4500.0f);
    return out;
}

SynthBuffer MetalTake(int variant) {
    const float f = Pick({1250.0f, 1400.0f, 1120.0f}, variant);
    // A clink: the inharmonic partials of a small bar, plus a bright tick.
    SynthBuffer out = Bell(f, 0.3, 0.11, {{1.0f, 1.0f}, {2.76f, 0.55f}, {5.4f, 0.3f}, {8.93f, 0.15f}});
    MixInto(out, Burst(0.01, 3000.0f, 0, 0.003, 41 + variant), 0, 0.35f);
    return out;
}

SynthBuffer FishTake(int variant) {
    const auto [from, to] = Pick<std::pair<float, float>>({{320.0f, 760.0f}, {380.0f, 900.0f}}, variant);
    // A wet double "bloop".
    SynthBuffer out = Bubble(from, to, 0.11);
    MixInto(out, Bubble(from * 1.3f, to * 1.3f, 0.08), 0.07, 0.5f);
    MixInto(out, Burst(0.08, 0, 1200.0f, 0.03, 51 + variant), 0, 0.18f);
    return out;
}

SynthBuffer GoldTake(int variant) {
    const auto [low, high] =
        Pick<std::pair<float, float>>({{1976.0f, 2637.0f}, {2093.0f, 2794.0f}, {1865.0f, 2489.0f}}, variant);
    // The classic coin: two quick bright dings, the second a fourth higher.
    SynthBuffer out = Bell(low, 0.16, 0.07, {{1, 1.0f}, {2, 0.12f}});
    MixInto(out, Bell(high, 0.26, 0.1, {{1, 1.0f}, {2, 0.1f}}), 0.05, 0.9f);
    MixInto(out, Burst(0.006, 4000.0f, 0, 0.002, 61 + variant), 0, 0.25f);
    return out;
}

SynthBuffer WoodFactory(int variant) {
    const float pitch = Pick({1.0f, 1.12f}, variant);
    // An axe chop: a dull thump, the crack of splitting wood and a short woody ring.
    SynthBuffer out = Thump(150.0f * pitch, 70.0f * pitch, 0.16, 0.05);
    MixInto(out, Burst(0.07, 600.0f, 3500.0f, 0.016, 71 + variant), 0.002, 0.8f);
    SynthBuffer ring = Osc(W::Triangle, 420.0f * pitch, 0.1, 380.0f * pitch);
    Decay(ring, 0.028);
    MixInto(out, ring, 0.004, 0.45f);
    return out;
}

SynthBuffer FishFactory(int variant) {
    // A splash with a few bubbles: a fish landing in the catch.
    SynthBuffer splash = Osc(W::Noise, 0, 0.34, 0, 81 + variant);
    platform::LowPass(splash, 2800.0f, 2);
    HighPass(splash, 250.0f);
    Decay(splash, 0.085, 0.012);
    SynthBuffer out = splash;
    const float lift = variant % 2 == 0 ? 1.0f : 1.18f;
    MixInto(out, Bubble(500.0f * lift, 1100.0f * lift, 0.06), 0.05, 0.35f);
    MixInto(out, Bubble(650.0f * lift, 1400.0f * lift, 0.05), 0.12, 0.28f);
    MixInto(out, Bubble(420.0f * lift, 900.0f * lift, 0.06), 0.2, 0.22f);
    return out;
}

SynthBuffer OrderComplete() {
    // "Ka-ching": the drawer click, then two bells, E6 and A6.
    SynthBuffer out = Burst(0.02, 2000.0f, 6000.0f, 0.006, 91);
    platform::ApplyGain(out, 0.5f);
    MixInto(out, Bell(Midi(88), 0.45, 0.18, {{1, 1.0f}, {2, 0.35f}, {3, 0.12f}}), 0.015, 0.75f);
    MixInto(out, Bell(Midi(93), 0.65, 0.26, {{1, 1.0f}, {2, 0.35f}, {3, 0.12f}}), 0.1, 0.85f);
    SynthBuffer shimmer = Osc(W::Noise, 0, 0.35, 0, 92);
    BandPass(shimmer, 6000.0f, 12000.0f);
    platform::ApplyEnvelope(shimmer, {0.01, 0.05, 0.5f, 0.25});
    MixInto(out, shimmer, 0.1, 0.08f);
    return out;
}

SynthBuffer Charge() {
    // A call to arms: a snare roll swelling under a rising horn call, G4 C5 E5 and a held G5.
    SynthBuffer out = Silence(0.95);
    for (int i = 0; i < 7; ++i) {
        const float swell = 0.25f + 0.1f * static_cast<float>(i);
        MixInto(out, Burst(0.06, 900.0f, 6000.0f, 0.02, 101 + i), 0.05 * i, swell);
    }
    const float notes[] = {67, 72, 76};
    for (int i = 0; i < 3; ++i) MixInto(out, Brass(notes[i], 0.13), 0.12 * i, 0.55f);
    MixInto(out, Brass(79, 0.55, 2200.0f), 0.36, 0.65f);
    MixInto(out, Thump(120.0f, 50.0f, 0.3, 0.08), 0.36, 0.8f);
    MixInto(out, Burst(0.25, 1000.0f, 7000.0f, 0.06, 110), 0.36, 0.45f);
    return out;
}

SynthBuffer Win() {
    // A victory fanfare: C5 E5 G5, then a long C6 over a major chord and a cymbal.
    SynthBuffer out = Silence(1.35);
    const float run[] = {72, 76, 79};
    for (int i = 0; i < 3; ++i) MixInto(out, Brass(run[i], 0.12), 0.11 * i, 0.55f);
    const double top = 0.33;
    MixInto(out, Brass(84, 0.8, 2400.0f), top, 0.6f);
    for (float note : {72.0f, 76.0f, 79.0f}) MixInto(out, Brass(note, 0.8, 1500.0f), top, 0.28f);
    MixInto(out, Thump(110.0f, 50.0f, 0.35, 0.09), top, 0.7f);
    MixInto(out, Burst(0.9, 5000.0f, 0, 0.28, 121), top, 0.22f);
    platform::SynthBuffer sparkle = Bell(Midi(96), 0.6, 0.25, {{1, 1.0f}, {2, 0.2f}});
    MixInto(out, sparkle, top + 0.05, 0.25f);
    return out;
}

SynthBuffer EnemyShipSink() {
    // The hull groans and goes under: a falling creak, a big splash, then a rumble with bubbles.
    SynthBuffer creak = Osc(W::Saw, 180.0f, 1.1, 65.0f);
    Tremolo(creak, 7.0f, 0.6f);
    platform::LowPass(creak, 900.0f, 2);
    platform::ApplyEnvelope(creak, {0.08, 0.2, 0.7f, 0.4});
    SynthBuffer out = Silence(1.45);
    MixInto(out, creak, 0, 0.6f);
    SynthBuffer splash = Osc(W::Noise, 0, 0.7, 0, 131);
    platform::LowPass(splash, 2500.0f, 2);
    Decay(splash, 0.22, 0.03);
    MixInto(out, splash, 0.25, 0.9f);
    SynthBuffer rumble = Osc(W::Noise, 0, 1.2, 0, 132);
    platform::LowPass(rumble, 280.0f, 2);
    platform::ApplyEnvelope(rumble, {0.1, 0.3, 0.6f, 0.6});
    MixInto(out, rumble, 0.2, 1.6f);
    const double bubbles[] = {0.55, 0.72, 0.86, 1.0, 1.12};
    for (int i = 0; i < 5; ++i)
        MixInto(out, Bubble(300.0f + 60.0f * i, 700.0f + 90.0f * i, 0.07), bubbles[i], 0.25f);
    return out;
}

SynthBuffer Hit(int variant) {
    // A melee thwack: a short crack over a body thump; the second take has a blade's ring, the
    // third is duller.
    const float crackHigh = Pick({4000.0f, 5000.0f, 2600.0f}, variant);
    SynthBuffer out = Thump(200.0f, 80.0f, 0.11, 0.035);
    MixInto(out, Burst(0.05, 400.0f, crackHigh, 0.012, 141 + variant), 0, 0.9f);
    if (variant % 3 == 1) MixInto(out, Bell(1800.0f, 0.12, 0.04, {{1, 1.0f}, {2.7f, 0.4f}}), 0.003, 0.25f);
    return out;
}

}  // namespace driftwood::sound::recipes
