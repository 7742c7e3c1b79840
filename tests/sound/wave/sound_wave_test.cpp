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
#include "support/wave_capture.hpp"

namespace driftwood::sound {
namespace {

class SoundWaveTest : public testing::EngineFixture {};

TEST_F(SoundWaveTest, APlayedEffectLeavesARecordingThatIsNotSilent) {
    const testing::WaveCapture capture("driftwood-sound-wave");
    const auto& wavPath = capture.wavePath();

    {
        platform::OpenAlAudioDevice device;
        if (!device.Open() || !std::filesystem::exists(wavPath)) {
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

    const auto wav = capture.Read();
    ASSERT_TRUE(wav.has_value()) << "unreadable " << wavPath;
    float peak = 0;
    std::size_t audible = 0;
    for (float s : wav->samples) {
        peak = std::max(peak, std::abs(s));
        if (std::abs(s) > 0.02f) ++audible;
    }
    EXPECT_GT(peak, 0.1f) << "the effect is in the mix";
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(audible, 2000u) << "more than a click";
}

}  // namespace
}  // namespace driftwood::sound
