// Raft scene set-up of the tutorial: the sequencer bound to the scene root's world state and
// player, the advertisement offer panel the rewarded unlock points open, and on a run whose
// tutorial has not begun the "drag to move" hint that goes at the first touch.
#pragma once

namespace driftwood::platform {
class Engine;
class EventSystem;
}  // namespace driftwood::platform
namespace driftwood::game {
class GameManager;
}
namespace driftwood::onboarding {
class DragToMoveScreen;
class OnBoardingController;
}  // namespace driftwood::onboarding
namespace driftwood::publisher {
class VKManager;
}

namespace driftwood::scenes {

struct SceneWiring;

// Call once the scene root has woken (the world is built) and the player exists. The offer panel
// made here goes into `wiring` for the rewarded unlock points; `events` is the scene's.
onboarding::OnBoardingController& BuildOnboarding(platform::Engine& engine, game::GameManager& gm,
                                                  SceneWiring& wiring, platform::EventSystem* events);

// The hint screen alone (a screen canvas of its own); it answers the first-touch channel, and waits
// while the facade's consent dialog covers the screen.
onboarding::DragToMoveScreen& BuildDragToMoveScreen(platform::Engine& engine, platform::EventSystem* events,
                                                    publisher::VKManager* facade);

}  // namespace driftwood::scenes
