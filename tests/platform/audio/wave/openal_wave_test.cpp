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

namespace driftwood::platform {
namespace {

struct Wav {
    int channels = 0;
    int sampleRate = 0;
    std::vector<float> samples;  // interleaved, -1..1
};

std::uint32_t U32(const std::vector<char>& d, std::size_t at) {
    std::uint32_t v;
    std::memcpy(&v, d.data() + at, 4);
    return v;
}

std::uint16_t U16(const std::vector<char>& d, std::size_t at) {
    std::uint16_t v;
    std::memcpy(&v, d.data() + at, 2);
    return v;
}

// PCM 16-bit or IEEE float 32-bit, plain or WAVE_FORMAT_EXTENSIBLE: what the wave writer produces.
std::optional<Wav> ReadWav(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) != 0 || std::memcmp(d.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    Wav wav;
    int format = 0, bits = 0;
    for (std::size_t at = 12; at + 8 <= d.size();) {
        const std::uint32_t size = U32(d, at + 4);
        const std::size_t body = at + 8;
        if (std::memcmp(d.data() + at, "fmt ", 4) == 0 && body + 16 <= d.size()) {
            format = U16(d, body);
            wav.channels = U16(d, body + 2);
            wav.sampleRate = static_cast<int>(U32(d, body + 4));
            bits = U16(d, body + 14);
            if (format == 0xFFFE && body + 26 <= d.size()) format = U16(d, body + 24);
        } else if (std::memcmp(d.data() + at, "data", 4) == 0) {
            const std::size_t end = std::min(d.size(), body + size);
            for (std::size_t i = body; i + bits / 8 <= end; i += bits / 8) {
                if (format == 3 && bits == 32) {
                    float f;
                    std::memcpy(&f, d.data() + i, 4);
                    wav.samples.push_back(f);
                } else if (format == 1 && bits == 16) {
                    wav.samples.push_back(static_cast<std::int16_t>(U16(d, i)) / 32768.0f);
                } else {
                    return std::nullopt;
                }
            }
            return wav;
        }
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

TEST(OpenAlWaveTest, APlayedToneIsWrittenToTheWaveFile) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("driftwood-wave-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto wavPath = dir / "out.wav";
    const auto confPath = dir / "alsoft.conf";
    std::ofstream(confPath) << "[wave]\nfile=" << wavPath.string() << "\n";
    setenv("ALSOFT_DRIVERS", "wave", 1);
    setenv("ALSOFT_CONF", confPath.c_str(), 1);

    {
        OpenAlAudioDevice device;
        if (!device.Open()) {
            std::filesystem::remove_all(dir);
            GTEST_SKIP() << "OpenAL Soft could not open its wave writer here";
        }
        if (!std::filesystem::exists(wavPath)) {
            std::filesystem::remove_all(dir);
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

    const auto wav = ReadWav(wavPath);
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
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace driftwood::platform
