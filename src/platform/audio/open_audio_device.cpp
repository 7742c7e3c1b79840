// OpenAudioDevice.
#include "platform/audio/open_audio_device.hpp"

#include "platform/audio/openal_audio_device.hpp"
#include "platform/audio/silent_audio_device.hpp"

namespace driftwood::platform {

// Tries OpenAL unless headless; a device whose Open fails is dropped for the silent one, so the
// caller gets a device either way.
std::unique_ptr<AudioDevice> OpenAudioDevice(bool headless) {
    if (!headless) {
        auto device = std::make_unique<OpenAlAudioDevice>();
        if (device->Open()) return device;
    }
    return std::make_unique<SilentAudioDevice>();
}

}  // namespace driftwood::platform
