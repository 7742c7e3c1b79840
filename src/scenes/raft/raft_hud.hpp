// The raft scene's screen widgets: gold count, settings and lobby buttons, the interstitial
// countdown with its loading page, and the joystick.
#pragma once

namespace driftwood::platform {
class Engine;
class GameObject;
class FloatingJoystick;
}  // namespace driftwood::platform
namespace driftwood::publisher {
class AdsInfoView;
class VKManager;
}  // namespace driftwood::publisher

namespace driftwood::game {
class GameManager;
}

namespace driftwood::scenes {

struct RaftHud {
    platform::GameObject* canvas = nullptr;
    platform::FloatingJoystick* joystick = nullptr;
    publisher::AdsInfoView* adsInfoView = nullptr;
};

// `facade` shows the interstitial the countdown announces; `root`'s settings open from the gear.
RaftHud BuildRaftHud(platform::Engine& engine, publisher::VKManager* facade, game::GameManager& root);

}  // namespace driftwood::scenes
