// The sound service through OpenAL Soft's wave writer: an effect played by key really reaches the
// mix. A test program of its own because OpenAL reads its driver settings once per process.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>
#include <vector>

#include "platform/audio/openal_audio_device.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/templates/sound_templates.hpp"
#include "sound/sound_manager.hpp"
#include "support/engine_fixture.hpp"

namespace driftwood::sound {
namespace {

template <class T>
T Read(const std::vector<char>& d, std::size_t at) {
    T v;
    std::memcpy(&v, d.data() + at, sizeof(T));
    return v;
}

// The samples of a PCM16 or float32 wave file (plain or extensible), all channels interleaved.
std::optional<std::vector<float>> ReadWaveSamples(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) != 0 || std::memcmp(d.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    int format = 0, bits = 0;
    for (std::size_t at = 12; at + 8 <= d.size();) {
        const auto size = Read<std::uint32_t>(d, at + 4);
        const std::size_t body = at + 8;
        if (std::memcmp(d.data() + at, "fmt ", 4) == 0 && body + 16 <= d.size()) {
            format = Read<std::uint16_t>(d, body);
            bits = Read<std::uint16_t>(d, body + 14);
            if (format == 0xFFFE && body + 26 <= d.size()) format = Read<std::uint16_t>(d, body + 24);
        } else if (std::memcmp(d.data() + at, "data", 4) == 0) {
            std::vector<float> samples;
            const std::size_t end = std::min(d.size(), body + size);
            const std::size_t width = static_cast<std::size_t>(bits / 8);
            if (width == 0) return std::nullopt;
            for (std::size_t i = body; i + width <= end; i += width) {
                if (format == 3 && bits == 32)
                    samples.push_back(Read<float>(d, i));
                else if (format == 1 && bits == 16)
                    samples.push_back(Read<std::int16_t>(d, i) / 32768.0f);
                else
                    return std::nullopt;
            }
            return samples;
        }
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

class SoundWaveTest : public testing::EngineFixture {};

TEST_F(SoundWaveTest, APlayedEffectLeavesARecordingThatIsNotSilent) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("driftwood-sound-wave-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto wavPath = dir / "out.wav";
    const auto confPath = dir / "alsoft.conf";
    std::ofstream(confPath) << "[wave]\nfile=" << wavPath.string() << "\n";
    setenv("ALSOFT_DRIVERS", "wave", 1);
    setenv("ALSOFT_CONF", confPath.c_str(), 1);

    {
        platform::OpenAlAudioDevice device;
        if (!device.Open() || !std::filesystem::exists(wavPath)) {
            std::filesystem::remove_all(dir);
            GTEST_SKIP() << "OpenAL Soft could not open its wave writer here";
        }
        engine().services().audio = &device;
        scenes::RegisterSoundTemplates(engine().resources());
        SoundManager::Init(engine());

        bool finished = false;
        SoundManager::PlaySoundEffect("order_complete", 0.0f, [&](SoundController&) { finished = true; });
        // The writer mixes on its own clock: tick the game while it plays the effect out.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!finished && std::chrono::steady_clock::now() < deadline) {
            engine().Tick(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_TRUE(finished) << "the effect should be over within three seconds";
        engine().DestroyAllObjects();
        engine().services().audio = nullptr;
        EXPECT_EQ(device.VoiceCount(), 0u);
        EXPECT_EQ(device.ClipCount(), 0u);
        device.Close();  // finishes the file
    }

    const auto samples = ReadWaveSamples(wavPath);
    ASSERT_TRUE(samples.has_value()) << "unreadable " << wavPath;
    float peak = 0;
    std::size_t audible = 0;
    for (float s : *samples) {
        peak = std::max(peak, std::abs(s));
        if (std::abs(s) > 0.02f) ++audible;
    }
    EXPECT_GT(peak, 0.1f) << "the effect is in the mix";
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(audible, 2000u) << "more than a click";
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace driftwood::sound
