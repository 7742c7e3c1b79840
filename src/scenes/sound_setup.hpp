// Sound set-up for the raft scene: the persistent SoundParent (once per run) and the scene's event
// feedback router, wired to its channels and switches by their names in the run's registry.
#pragma once

namespace driftwood::platform {
class Engine;
class SignalRegistry;
class Transform;
}  // namespace driftwood::platform

namespace driftwood::sound {
class HapticManager;
}

namespace driftwood::scenes {

// Registers the sound templates if they are not yet, makes sure the SoundParent exists, and
// creates "HapticManager" (under `parent`, or at the scene root) with every field set from
// `signals` (names in sound/feedback_channels.hpp). It starts listening on its first frame.
sound::HapticManager& SetupSound(platform::Engine& engine, platform::SignalRegistry& signals,
                                 platform::Transform* parent = nullptr);

}  // namespace driftwood::scenes
