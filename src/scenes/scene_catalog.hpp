// The scenes the app can open, and the templates they build from, registered by name.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "scenes/scene_wiring.hpp"

namespace driftwood::platform {
class Engine;
}

namespace driftwood::scenes {

// The flows of screens a pilot can play.
enum class PilotFlow { Frontend, Raft };

struct SceneSettings {
    bool autoplay = false;
    bool noAds = false;
    // The A/B sample to play whatever was drawn (--ab-sample); empty: the drawn one.
    std::string abSample;
    bool testMatch = false;  // the match scene gets the test controls instead of the duel
    // Puts the pilot of a flow on the run when `autoplay` is set; each scene calls it where the pilot
    // must be made. The autopilot sits above the scenes, so whoever runs the game sets this
    // (autopilot::AutoplaySettings). Empty: nobody plays.
    std::function<void(platform::Engine&, PilotFlow)> ensurePilot;
    // What the scene set-up hands to the components it builds; RegisterScenes makes it afresh.
    std::shared_ptr<SceneWiring> wiring = std::make_shared<SceneWiring>();

    void EnsurePilot(platform::Engine& engine, PilotFlow flow) const {
        if (autoplay && ensurePilot) ensurePilot(engine, flow);
    }
};

void RegisterScenes(platform::Engine& engine, const SceneSettings& settings);

}  // namespace driftwood::scenes
