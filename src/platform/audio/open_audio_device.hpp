// OpenAudioDevice: the device the app plays through, chosen once at start-up.
#pragma once

#include <memory>

#include "platform/audio/audio_device.hpp"

namespace driftwood::platform {

// Headless runs get a SilentAudioDevice. Otherwise OpenAL Soft's default output, or, when that
// cannot be opened (one line in the log), a SilentAudioDevice so the game runs on without sound.
std::unique_ptr<AudioDevice> OpenAudioDevice(bool headless);

}  // namespace driftwood::platform
