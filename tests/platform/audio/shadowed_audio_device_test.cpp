// The shadowed device plays through the speakers, but the game's answers are the silent shadow's on
// the frame clock: a sound card that runs late, or has no voice to give, changes nothing the game sees.
#include "platform/audio/shadowed_audio_device.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace driftwood::platform {
namespace {

// Speakers on a clock of their own (the frame's step moves nothing), with a limit on voices.
class LateSpeakers : public SilentAudioDevice {
  public:
    int voicesLeft = 1;
    void Advance(double) override {}
    VoiceId CreateVoice(ClipId clip) override {
        return voicesLeft-- > 0 ? SilentAudioDevice::CreateVoice(clip) : kNoVoice;
    }
};

TEST(ShadowedAudioDeviceTest, TheGameSeesTheFrameClocksPlaybackAndTheSpeakersPlayAlong) {
    auto owned = std::make_unique<LateSpeakers>();
    LateSpeakers& speakers = *owned;
    ShadowedAudioDevice device(std::move(owned));
    const std::vector<float> halfSecond(22050, 0.25f);
    const ClipId clip = device.LoadClip(halfSecond, {1, 44100}, "hit");
    ASSERT_NE(clip, kNoClip);
    EXPECT_DOUBLE_EQ(device.Duration(clip), 0.5);
    EXPECT_EQ(speakers.ClipCount(), 1u);

    const VoiceId first = device.CreateVoice(clip);
    const VoiceId second = device.CreateVoice(clip);  // the speakers have no voice left for it
    ASSERT_NE(first, kNoVoice);
    ASSERT_NE(second, kNoVoice);
    device.SetGain(first, 0.4f);
    device.Play(first);
    device.Play(second);
    EXPECT_EQ(speakers.VoiceCount(), 1u);
    EXPECT_FLOAT_EQ(speakers.Gain(1), 0.4f);
    EXPECT_EQ(speakers.State(1), VoiceState::Playing);

    device.Advance(0.6);
    EXPECT_EQ(device.State(first), VoiceState::Stopped);
    EXPECT_EQ(device.State(second), VoiceState::Stopped);
    EXPECT_EQ(speakers.State(1), VoiceState::Playing);  // still sounding on its own clock

    device.ReleaseVoice(first);
    device.ReleaseClip(clip);
    EXPECT_EQ(speakers.VoiceCount(), 0u);
    EXPECT_EQ(speakers.ClipCount(), 0u);
}

}  // namespace
}  // namespace driftwood::platform
