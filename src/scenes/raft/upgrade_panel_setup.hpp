// The raft scene's upgrade panel: the HUD button that opens it (with its badge), the panel with
// its farm and battle tabs, one row per upgrade of content/upgrades.json, and the overlay shown
// while a rewarded advertisement runs.
#pragma once

namespace driftwood::platform {
class Engine;
class GameObject;
}  // namespace driftwood::platform
namespace driftwood::economy {
class UpgradePanel;
}
namespace driftwood::publisher {
class VKManager;
}

namespace driftwood::scenes {

// `hudCanvas` holds the open button; `facade` decides whether the panel is offered and shows
// the rewarded levels' advertisements. Null when the engine lends no signals or content.
economy::UpgradePanel* BuildUpgradePanel(platform::Engine& engine, platform::GameObject& hudCanvas,
                                         publisher::VKManager* facade);

}  // namespace driftwood::scenes
