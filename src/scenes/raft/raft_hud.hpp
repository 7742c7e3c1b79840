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
}

namespace driftwood::scenes {

struct RaftHud {
    platform::GameObject* canvas = nullptr;
    platform::FloatingJoystick* joystick = nullptr;
    publisher::AdsInfoView* adsInfoView = nullptr;
};

RaftHud BuildRaftHud(platform::Engine& engine);

}  // namespace driftwood::scenes
