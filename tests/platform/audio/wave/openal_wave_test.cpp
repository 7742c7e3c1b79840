// OpenAlAudioDevice through OpenAL Soft's wave writer: a synthesised tone really reaches the mix.
// A folder of its own because OpenAL reads its driver settings once per process.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/openal_audio_device.hpp"
#include "platform/audio/synth.hpp"
#include "support/wave_capture.hpp"

namespace driftwood::platform {
namespace {

TEST(OpenAlWaveTest, APlayedToneIsWrittenToTheWaveFile) {
    const testing::WaveCapture capture("driftwood-wave");
    const auto& wavPath = capture.wavePath();

    {
        OpenAlAudioDevice device;
        if (!device.Open()) {
            GTEST_SKIP() << "OpenAL Soft could not open its wave writer here";
        }
        if (!std::filesystem::exists(wavPath)) {
            GTEST_SKIP() << "OpenAL opened '" << device.DeviceName() << "', not the wave writer";
        }

        Tone tone;
        tone.frequency = 440.0f;
        tone.seconds = 0.25;
        tone.amplitude = 0.8f;
        const SynthBuffer samples = RenderTone(tone);
        const ClipId clip = device.LoadClip(samples, {1, kSynthSampleRate}, "tone");
        ASSERT_NE(clip, kNoClip);
        EXPECT_NEAR(device.Duration(clip), 0.25, 1e-9);
        const VoiceId voice = device.CreateVoice(clip);
        device.SetGain(voice, 0.9f);
        device.Play(voice);
        ASSERT_TRUE(device.IsPlaying(voice));

        // The writer mixes in real time on its own thread: the voice ends when its clip is mixed.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (device.IsPlaying(voice) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_FALSE(device.IsPlaying(voice)) << "the tone should be over within a second";
        device.ReleaseVoice(voice);
        device.ReleaseClip(clip);
        device.Close();  // finishes the file
    }

    const auto wav = capture.Read();
    ASSERT_TRUE(wav.has_value()) << "unreadable " << wavPath;
    EXPECT_EQ(wav->sampleRate, 44100);
    ASSERT_GE(wav->channels, 1);
    float peak = 0;
    std::size_t loud = 0;
    for (float s : wav->samples) {
        peak = std::max(peak, std::abs(s));
        if (std::abs(s) > 0.05f) ++loud;
    }
    EXPECT_GT(peak, 0.2f) << "the tone is in the mix";
    EXPECT_LE(peak, 1.0f);
    // About a quarter second of tone, on every channel (a sine is above 0.05 most of the time).
    const double loudSeconds = static_cast<double>(loud) / wav->channels / wav->sampleRate;
    EXPECT_GT(loudSeconds, 0.15);
    EXPECT_LT(loudSeconds, 0.3);
}

}  // namespace
}  // namespace driftwood::platform
