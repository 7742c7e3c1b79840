// MusicRecipes. Everything is written in beats and mixed with MixLooped, so the loop length is
// exact and the downbeat keeps its attack (a crossfaded loop would soften it).
#include "sound/music_recipes.hpp"

#include <cmath>
#include <map>
#include <numbers>

#include "sound/synth_tools.hpp"

namespace driftwood::sound::recipes {

using platform::MixInto;
using platform::Silence;
using platform::SynthBuffer;
using W = platform::Waveform;

namespace {

struct Note {
    double beat;   // start, in beats from the top of the loop
    float pitch;   // MIDI note
    double beats;  // how long it is held
};

// The sea under the tune: low rolling noise that swells twice per loop, with foam at each crest.
SynthBuffer Waves(double seconds, double swellSeconds) {
    const double fold = 1.0;
    SynthBuffer body = Osc(W::Noise, 0, seconds + fold, 0, 7);
    platform::LowPass(body, 420.0f, 2);
    platform::Normalize(body, 1.0f);
    SynthBuffer foam = Osc(W::Noise, 0, seconds + fold, 0, 8);
    BandPass(foam, 1800.0f, 5000.0f);
    platform::Normalize(foam, 1.0f);
    // The swell's cosine by a rotating phasor rather than cos() per sample.
    const double w = 2.0 * std::numbers::pi / (swellSeconds * platform::kSynthSampleRate);
    const double c = std::cos(w), s = std::sin(w);
    double re = 1.0, im = 0.0;
    for (std::size_t i = 0; i < body.size(); ++i) {
        const double swell = 0.5 - 0.5 * re;
        const double nextRe = re * c - im * s;
        im = re * s + im * c;
        re = nextRe;
        const double crest = swell * swell * swell * swell;
        body[i] =
            static_cast<float>(body[i] * (0.3 + 0.7 * swell * std::sqrt(swell)) + foam[i] * 0.35 * crest);
    }
    // The swell repeats with the loop, so the folded-in tail matches the head.
    platform::MakeSeamlessLoop(body, fold);
    return body;
}

SynthBuffer Pluck(float pitch, double seconds) {
    SynthBuffer tone = Osc(W::Triangle, Midi(pitch), seconds);
    MixInto(tone, Osc(W::Sine, Midi(pitch + 12), seconds), 0, 0.15f);
    platform::LowPass(tone, 2600.0f);
    Decay(tone, 0.45, 0.006);
    return tone;
}

// A soft chord swelling in and out: triangles with slightly sharp sines beside them, one filter.
SynthBuffer Pad(const float (&chord)[3], double seconds) {
    SynthBuffer tone = Silence(seconds);
    for (float pitch : chord) {
        MixInto(tone, Osc(W::Triangle, Midi(pitch), seconds));
        MixInto(tone, Osc(W::Sine, Midi(pitch + 0.06f), seconds), 0, 0.6f);
    }
    platform::LowPass(tone, 900.0f);
    platform::ApplyEnvelope(tone, {0.7, 0.3, 0.8f, 1.2});
    return tone;
}

SynthBuffer Kick() {
    SynthBuffer out = Osc(W::Sine, 150.0f, 0.3, 45.0f);
    Decay(out, 0.09, 0.001);
    SynthBuffer click = Osc(W::Noise, 0, 0.01, 0, 3);
    platform::LowPass(click, 3000.0f);
    Decay(click, 0.003);
    MixInto(out, click, 0, 0.3f);
    return out;
}

SynthBuffer Snare(std::uint32_t seed) {
    SynthBuffer out = Osc(W::Noise, 0, 0.18, 0, seed);
    BandPass(out, 200.0f, 7000.0f);
    Decay(out, 0.05, 0.001);
    SynthBuffer body = Osc(W::Triangle, 190.0f, 0.1, 160.0f);
    Decay(body, 0.03);
    MixInto(out, body, 0, 0.6f);
    return out;
}

SynthBuffer Hat(std::uint32_t seed) {
    SynthBuffer out = Osc(W::Noise, 0, 0.045, 0, seed);
    HighPass(out, 6000.0f, 2);
    Decay(out, 0.012, 0.0005);
    return out;
}

SynthBuffer Bass(float pitch, double seconds) {
    SynthBuffer out = Osc(W::Saw, Midi(pitch), seconds);
    MixInto(out, Osc(W::Sine, Midi(pitch), seconds), 0, 0.8f);
    platform::LowPass(out, 700.0f, 2);
    Decay(out, 0.14, 0.004);
    return out;
}

SynthBuffer Lead(float pitch, double seconds) {
    platform::Tone tone;
    tone.waveform = W::Square;
    tone.frequency = Midi(pitch);
    tone.seconds = seconds;
    tone.amplitude = 1.0f;
    tone.pulseWidth = 0.35f;
    SynthBuffer out = platform::Oscillate(tone);
    platform::LowPass(out, 2800.0f, 2);
    platform::ApplyEnvelope(out, {0.005, 0.06, 0.6f, 0.05});
    return out;
}

// A held chord of saws under the riff, filtered dark so it fills without crowding.
SynthBuffer Stab(const float (&chord)[3], double seconds) {
    SynthBuffer out = Silence(seconds);
    for (float pitch : chord) MixInto(out, Osc(W::Saw, Midi(pitch), seconds));
    platform::LowPass(out, 1100.0f, 2);
    platform::ApplyEnvelope(out, {0.04, 0.3, 0.5f, 0.3});
    return out;
}

SynthBuffer Tom(float from, float to) {
    SynthBuffer out = Osc(W::Sine, from, 0.22, to);
    Decay(out, 0.07, 0.001);
    return out;
}

}  // namespace

SynthBuffer SeaMusic() {
    constexpr double beat = 60.0 / 80.0;
    SynthBuffer loop = Silence(kSeaMusicSeconds);

    struct Bar {
        float root;
        float chord[3];
    };
    const Bar bars[] = {{48, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {59, 62, 67}}};
    for (int b = 0; b < 4; ++b) {
        const double at = b * 4 * beat;
        MixLooped(loop, Pad(bars[b].chord, 3.6), at, 0.09f);
        SynthBuffer bass = Osc(W::Sine, Midi(bars[b].root), 1.4);
        MixInto(bass, Osc(W::Triangle, Midi(bars[b].root + 12), 1.4), 0, 0.2f);
        Decay(bass, 0.6, 0.01);
        MixLooped(loop, bass, at, 0.32f);
        SynthBuffer fifth = Osc(W::Sine, Midi(bars[b].root + 7), 1.2);
        Decay(fifth, 0.5, 0.01);
        MixLooped(loop, fifth, at + 2 * beat, 0.2f);
    }

    // C D E G A only, so nothing ever clashes with the chords.
    const Note melody[] = {
        {0, 76, 1},    {1, 79, 1},      {2, 81, 1.5},   {3.5, 79, 0.5},                   // C
        {4, 76, 1},    {5, 72, 1},      {6, 74, 2},                                       // Am
        {8, 81, 1},    {9, 79, 0.5},    {9.5, 76, 0.5}, {10, 72, 2},                      // F
        {12, 74, 1.5}, {13.5, 76, 0.5}, {14, 74, 1},    {15, 67, 0.5},  {15.5, 72, 0.5},  // G
    };
    for (const Note& n : melody) {
        const SynthBuffer pluck = Pluck(n.pitch, n.beats * beat + 0.6);
        MixLooped(loop, pluck, n.beat * beat, 0.26f);
        // A soft echo a dotted eighth later gives the tune some air.
        MixLooped(loop, pluck, n.beat * beat + 0.75 * beat, 0.08f);
    }

    const SynthBuffer waves = Waves(kSeaMusicSeconds, kSeaMusicSeconds / 2);
    MixInto(loop, waves, 0, 0.22f);
    platform::Normalize(loop, 0.8f);
    return loop;
}

SynthBuffer BattleMusic() {
    constexpr double beat = 60.0 / 150.0;
    SynthBuffer loop = Silence(kBattleMusicSeconds);

    struct Bar {
        float root;
        float chord[3];
    };
    // Dm Dm Bb C Dm Dm Bb A: the A major turns back to D.
    const Bar bars[] = {{38, {50, 53, 57}}, {38, {50, 53, 57}}, {34, {46, 50, 53}}, {36, {48, 52, 55}},
                        {38, {50, 53, 57}}, {38, {50, 53, 57}}, {34, {46, 50, 53}}, {33, {45, 49, 52}}};
    // Eighth notes per bar; 0 is a rest.
    const float riff[8][8] = {
        {74, 0, 77, 74, 81, 0, 79, 77}, {76, 0, 74, 0, 72, 74, 0, 0},   {74, 0, 77, 74, 82, 0, 81, 77},
        {79, 0, 76, 0, 72, 0, 76, 79},  {74, 0, 77, 74, 81, 0, 79, 77}, {81, 0, 84, 0, 81, 79, 77, 76},
        {77, 0, 74, 0, 82, 81, 79, 77}, {76, 0, 73, 0, 76, 0, 81, 0},
    };
    const SynthBuffer kick = Kick();
    // Bars repeat their chords and bass notes: each is made once.
    std::map<float, SynthBuffer> bass, stabs, leads;
    const auto once = [](std::map<float, SynthBuffer>& made, float pitch, auto make) -> const SynthBuffer& {
        auto it = made.find(pitch);
        if (it == made.end()) it = made.emplace(pitch, make()).first;
        return it->second;
    };
    for (int b = 0; b < 8; ++b) {
        const double bar = b * 4 * beat;
        for (int q = 0; q < 4; ++q) MixLooped(loop, kick, bar + q * beat, 0.8f);
        MixLooped(loop, Snare(200 + b * 2), bar + 1 * beat, 0.5f);
        MixLooped(loop, Snare(201 + b * 2), bar + 3 * beat, 0.5f);
        for (int e = 0; e < 8; ++e) {
            const double at = bar + e * beat / 2;
            MixLooped(loop, Hat(300 + b * 8 + e), at, e % 2 == 1 ? 0.22f : 0.12f);
            const float pitch = bars[b].root + (e % 4 == 3 ? 12.0f : 0.0f);
            MixLooped(loop, once(bass, pitch, [&] { return Bass(pitch, beat / 2 - 0.01); }), at, 0.42f);
            const float note = riff[b][e];
            if (note > 0)
                MixLooped(loop, once(leads, note, [&] { return Lead(note, beat / 2 - 0.02); }), at, 0.16f);
        }
        MixLooped(loop, once(stabs, bars[b].root, [&] { return Stab(bars[b].chord, 4 * beat); }), bar, 0.07f);
    }
    // A tom run into the top of the loop.
    const double fill = 30 * beat;
    MixLooped(loop, Tom(220.0f, 110.0f), fill, 0.5f);
    MixLooped(loop, Tom(180.0f, 90.0f), fill + beat / 2, 0.5f);
    MixLooped(loop, Tom(150.0f, 75.0f), fill + beat, 0.55f);
    MixLooped(loop, Tom(120.0f, 60.0f), fill + 1.5 * beat, 0.6f);
    platform::Normalize(loop, 0.85f);
    return loop;
}

}  // namespace driftwood::sound::recipes
