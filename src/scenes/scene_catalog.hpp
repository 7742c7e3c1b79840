// The scenes the app can open, and the templates they build from, registered by name.
#pragma once

namespace driftwood::platform {
class Engine;
}

namespace driftwood::scenes {

struct SceneSettings {
    bool autoplay = false;
    bool noAds = false;
};

void RegisterScenes(platform::Engine& engine, const SceneSettings& settings);

}  // namespace driftwood::scenes
