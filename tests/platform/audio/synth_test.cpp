// Synth: tones that sound (not silent, not clipping), sweeps, filters, mixing, and loops without a seam.
#include "platform/audio/synth.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace driftwood::platform {
namespace {

// Checks the synth by measuring the buffers it renders instead of comparing them with stored
// sound. Two helpers supply the measures: the largest jump between neighbouring samples shows
// clicks and roughness, and the number of sign changes gives the pitch. Tones are rendered first,
// then filtered, mixed, normalised or made to loop in place, so a test that needs a before value
// takes it ahead of that call.
float MaxStep(const SynthBuffer& buffer) {
    float step = 0;
    for (std::size_t i = 1; i < buffer.size(); ++i)
        step = std::max(step, std::abs(buffer[i] - buffer[i - 1]));
    return step;
}

// Looks at neighbouring pairs inside [from, to), so to may not exceed the buffer's size. A sample
// of exactly 0 counts as positive: going from 0.1 to 0 is no crossing, going from 0 to -0.1 is
// one.
int ZeroCrossings(const SynthBuffer& buffer, std::size_t from, std::size_t to) {
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        if ((buffer[i - 1] < 0) != (buffer[i] < 0)) ++crossings;
    return crossings;
}

TEST(SynthTest, EveryWaveformSoundsWithoutClippingAndEndsAtSilence) {
    for (Waveform waveform :
         {Waveform::Sine, Waveform::Square, Waveform::Saw, Waveform::Triangle, Waveform::Noise}) {
        SCOPED_TRACE(static_cast<int>(waveform));
        Tone tone;
        tone.waveform = waveform;
        tone.frequency = 880.0f;
        tone.seconds = 0.3;
        tone.amplitude = 0.9f;
        const SynthBuffer buffer = RenderTone(tone, Envelope{0.01, 0.05, 0.6f, 0.1});
        // 0.3 s at 44100 samples a second is 13230 samples.
        ASSERT_EQ(buffer.size(), 13230u);
        EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](float s) { return std::isfinite(s); }));
        EXPECT_GT(Rms(buffer), 0.1f);
        EXPECT_LE(Peak(buffer), 1.0f);
        EXPECT_EQ(buffer.front(), 0.0f) << "the attack starts from silence";
        EXPECT_EQ(buffer.back(), 0.0f) << "the release ends in silence";
    }
}

TEST(SynthTest, EnvelopeShapesLevelsOverTheBuffer) {
    Tone flat;
    flat.waveform = Waveform::Square;
    flat.frequency = 0.0f;  // a constant +1 signal shows the envelope itself
    flat.amplitude = 1.0f;
    flat.seconds = 1.0;
    // The stages are 0.1 s of attack, 0.1 s of decay to a sustain level of 0.5, and a 0.2 s
    // release counted back from the end, so the release starts at 0.8 s.
    SynthBuffer level = RenderTone(flat, Envelope{0.1, 0.1, 0.5f, 0.2});
    EXPECT_NEAR(level[SynthFrames(0.05)], 0.5f, 0.01f) << "half way up the attack";
    EXPECT_NEAR(level[SynthFrames(0.1)], 1.0f, 0.01f) << "the attack's top";
    EXPECT_NEAR(level[SynthFrames(0.5)], 0.5f, 0.01f) << "sustain";
    // 0.9 s is half way through the release, so half of the 0.5 sustain level is left.
    EXPECT_NEAR(level[SynthFrames(0.9)], 0.25f, 0.01f) << "half way down the release";

    // Too short for its envelope: attack, decay and release shrink together and still end at 0.
    flat.seconds = 0.05;
    // The timed stages ask for 0.4 s but the buffer has 0.05 s, an eighth of that. The peak must
    // still reach 1, so the attack may not simply be cut off.
    level = RenderTone(flat, Envelope{0.1, 0.1, 0.5f, 0.2});
    EXPECT_NEAR(Peak(level), 1.0f, 0.01f);
    EXPECT_EQ(level.back(), 0.0f);
}

TEST(SynthTest, SweepsFiltersMixingAndNormalisation) {
    Tone chirp;
    chirp.frequency = 200.0f;
    chirp.endFrequency = 2000.0f;
    chirp.seconds = 1.0;
    const SynthBuffer sweep = Oscillate(chirp);
    const int early = ZeroCrossings(sweep, 0, 4410);
    const int late = ZeroCrossings(sweep, sweep.size() - 4410, sweep.size());
    // This is 44 give or take 12. A sweep rising by equal ratios averages near 225 Hz over the
    // first 0.1 s and gives about 45 crossings; one rising by equal steps averages 290 Hz and
    // gives about 58, which fails.
    EXPECT_NEAR(early, 2 * 0.1 * 200 * 1.1, 12);  // ~ 2 crossings per period near 200-250 Hz
    EXPECT_NEAR(late, 2 * 0.1 * 2000 * 0.9, 40);  // near 1800-2000 Hz
    // A full-scale sine at 2000 Hz moves at most 2 * pi * 2000 / 44100 = 0.285 per sample, so a
    // larger step means the phase jumped.
    EXPECT_LT(MaxStep(sweep), 0.3f) << "the sweep keeps its phase: no jumps";

    Tone hiss;
    hiss.waveform = Waveform::Noise;
    hiss.seconds = 0.5;
    SynthBuffer noise = Oscillate(hiss);
    EXPECT_EQ(noise, Oscillate(hiss)) << "noise is reproducible";
    // Measured before the filter runs, because LowPass overwrites the buffer.
    const float roughBefore = MaxStep(noise);
    LowPass(noise, 500.0f, 2);
    EXPECT_LT(MaxStep(noise), roughBefore * 0.2f) << "the low-pass takes the highs out";
    // Guards against a filter that passes the roughness check by silencing everything.
    EXPECT_GT(Rms(noise), 0.01f);

    // Two loud tones mixed overlap above 1; normalising brings the peak to what is asked.
    Tone low, high;
    low.frequency = 220.0f;
    high.frequency = 330.0f;
    low.amplitude = high.amplitude = 0.9f;
    SynthBuffer mix = RenderTone(low);
    MixInto(mix, RenderTone(high), 0.1);
    EXPECT_NEAR(SynthSeconds(mix), 0.35, 1e-4) << "the mix grows to hold the later tone";
    // Mixing adds samples without limiting them: two tones of amplitude 0.9 can reach 1.8 where
    // they overlap.
    EXPECT_GT(Peak(mix), 1.0f);
    Normalize(mix, 0.9f);
    EXPECT_NEAR(Peak(mix), 0.9f, 1e-6f);

    SynthBuffer silent = Silence(0.1);
    // A peak of 0 gives no usable scale factor, so silence has to stay as it is.
    Normalize(silent);
    EXPECT_EQ(Peak(silent), 0.0f);
    // Input is clamped to 1 first, so 1.5 becomes 32767. The scale is the same on both sides,
    // which makes -1 come out as -32767, and 0.5 * 32767 = 16383.5 rounds up to 16384.
    EXPECT_EQ(ToInt16(SynthBuffer{1.5f, -1.0f, 0.5f}), (std::vector<std::int16_t>{32767, -32767, 16384}));
}

TEST(SynthTest, ASeamlessLoopRunsFromItsEndIntoItsStart) {
    // 1.003 s of a 440 Hz tone plus a little noise: the plain end and start do not meet.
    Tone tone;
    // 440 * 1.003 = 441.32 periods, so the tone stops about a third of the way through a period,
    // far from the 0 it began with.
    tone.frequency = 440.0f;
    tone.seconds = 1.003;
    tone.amplitude = 0.6f;
    SynthBuffer loop = Oscillate(tone);
    Tone hiss;
    hiss.waveform = Waveform::Noise;
    hiss.seconds = tone.seconds;
    hiss.amplitude = 0.2f;
    SynthBuffer noise = Oscillate(hiss);
    LowPass(noise, 800.0f, 2);
    MixInto(loop, noise);
    const float step = MaxStep(loop);
    ASSERT_GT(std::abs(loop.back() - loop.front()), 2 * step) << "the raw buffer has a seam";

    for (bool equalPower : {true, false}) {
        SCOPED_TRACE(equalPower);
        // Works on a copy, so both crossfade curves start from the same raw buffer.
        SynthBuffer seamless = loop;
        MakeSeamlessLoop(seamless, 0.1, equalPower);
        // The loop gets shorter by the length of the crossfade, because the faded stretch overlaps
        // two parts of the buffer.
        EXPECT_EQ(seamless.size(), loop.size() - SynthFrames(0.1));
        EXPECT_LE(std::abs(seamless.back() - seamless.front()), step) << "the wrap is an ordinary step";
        EXPECT_LE(MaxStep(seamless), step * 1.5f) << "the crossfade adds no click";
        EXPECT_LE(Peak(seamless), 1.0f);
    }

    SynthBuffer tiny = {0.1f, 0.2f, 0.3f};
    // A 10 s crossfade is far longer than three samples. Half of 3, rounded down, is 1, which
    // leaves 2.
    MakeSeamlessLoop(tiny, 10.0);
    EXPECT_EQ(tiny.size(), 2u) << "the crossfade is at most half the buffer";
}

}  // namespace
}  // namespace driftwood::platform
