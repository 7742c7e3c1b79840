// Raft scene set-up of the tutorial: the sequencer bound to the scene root's world state and
// player, the advertisement offer panel the rewarded unlock points open, and on a run whose
// tutorial has not begun the "drag to move" hint that goes at the first touch.
#pragma once

namespace driftwood::platform {
class Engine;
}
namespace driftwood::game {
class GameManager;
}
namespace driftwood::onboarding {
class DragToMoveScreen;
class OnBoardingController;
}  // namespace driftwood::onboarding

namespace driftwood::scenes {

// Call once the scene root has woken (the world is built) and the player exists.
onboarding::OnBoardingController& BuildOnboarding(platform::Engine& engine, game::GameManager& gm);

// The hint screen alone (a screen canvas of its own); it answers the first-touch channel.
onboarding::DragToMoveScreen& BuildDragToMoveScreen(platform::Engine& engine);

}  // namespace driftwood::scenes
