// SilentAudioDevice (and the recording one built on it): playback time moves only by Advance, so
// finishing, looping, pausing and pitch behave frame by frame like a real device.
#include "platform/audio/silent_audio_device.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/audio/recording_audio_device.hpp"

namespace driftwood::platform {
namespace {

// Runs one set of playback checks against both SilentAudioDevice and RecordingAudioDevice, so the
// two must report the same states and offsets. A test loads a one-second mono clip, creates voices
// from it, starts them with Play and then moves time with Advance in steps of 1/60 s. At pitch 1,
// 60 steps therefore cover the whole clip.
template <class Device>
class SilentPlaybackTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    SilentPlaybackTest() : _samples(44100, 0.25f) {}  // one second
    ClipId OneSecondClip() { return _device.LoadClip(_samples, {1, 44100}, "second"); }
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) _device.Advance(kFrame);
    }

    Device _device;
    std::vector<float> _samples;
};

using Devices = ::testing::Types<SilentAudioDevice, RecordingAudioDevice>;
TYPED_TEST_SUITE(SilentPlaybackTest, Devices);

TYPED_TEST(SilentPlaybackTest, AVoiceFinishesAtTheEndOfItsClipAndCanPlayAgain) {
    // The fixture's base depends on the type parameter, so its members need this-> to be found.
    auto& device = this->_device;
    const VoiceId voice = device.CreateVoice(this->OneSecondClip());
    this->RunFrames(10);
    EXPECT_DOUBLE_EQ(device.Offset(voice), 0.0) << "a stopped voice does not move";

    device.Play(voice);
    this->RunFrames(30);
    EXPECT_TRUE(device.IsPlaying(voice));
    EXPECT_NEAR(device.Offset(voice), 0.5, 1e-9);

    device.Pause(voice);
    this->RunFrames(120);
    EXPECT_EQ(device.State(voice), VoiceState::Paused);
    EXPECT_NEAR(device.Offset(voice), 0.5, 1e-9) << "paused time stands still";

    device.Play(voice);
    // 30 frames before the pause plus 29 now make 59/60 s, about 0.983 s of the clip.
    this->RunFrames(29);
    EXPECT_TRUE(device.IsPlaying(voice)) << "one frame short of the end";
    // The 60th frame lands on the clip's end. Adding 1/60 sixty times carries rounding error,
    // which must not cost the voice an extra frame.
    this->RunFrames(1);
    EXPECT_EQ(device.State(voice), VoiceState::Stopped);
    EXPECT_DOUBLE_EQ(device.Offset(voice), 0.0);

    device.Play(voice);
    EXPECT_TRUE(device.IsPlaying(voice));
    this->RunFrames(6);
    EXPECT_NEAR(device.Offset(voice), 0.1, 1e-9) << "a finished voice plays again from the start";

    device.Advance(-5.0);
    EXPECT_NEAR(device.Offset(voice), 0.1, 1e-9) << "negative time is ignored";
}

TYPED_TEST(SilentPlaybackTest, PitchSpeedsPlaybackAndLoopsWrap) {
    auto& device = this->_device;
    const ClipId clip = this->OneSecondClip();
    const VoiceId fast = device.CreateVoice(clip);
    const VoiceId looped = device.CreateVoice(clip);
    const VoiceId late = device.CreateVoice(clip);
    device.SetPitch(fast, 2.0f);
    device.SetLooping(looped, true);
    // The offset is set while the voice is stopped, and the later Play has to start from it
    // instead of rewinding to 0.
    device.SetOffset(late, 0.75);
    for (VoiceId voice : {fast, looped, late}) device.Play(voice);

    this->RunFrames(15);  // 0.25 s
    EXPECT_EQ(device.State(late), VoiceState::Stopped) << "started at 0.75 s, over after 0.25 s";
    EXPECT_NEAR(device.Offset(fast), 0.5, 1e-9);
    this->RunFrames(15);
    EXPECT_EQ(device.State(fast), VoiceState::Stopped) << "pitch 2 plays a second in half a second";

    // One step longer than the clip must wrap more than once: 0.5 + 1.75 = 2.25 s, less two whole
    // passes, leaves 0.25 s.
    device.Advance(1.75);  // 2.25 s in all
    EXPECT_TRUE(device.IsPlaying(looped));
    EXPECT_NEAR(device.Offset(looped), 0.25, 1e-9);
}

}  // namespace
}  // namespace driftwood::platform
