// The simulated advertisements show a house advertisement of this game: its name, a little
// raft under sail with the goods it trades, a call to play. Built from widgets only, in canvas
// units of the 540×960 reference screen.
#pragma once

namespace driftwood::platform {
class GameObject;
}

namespace driftwood::publisher {

// The full-screen creative: a card centred on `parent` (a screen canvas object).
void BuildHouseAdCreative(platform::GameObject& parent, bool rewarded);
// The banner: a strip along the bottom edge of `parent`, the banner strip's height.
void BuildHouseBanner(platform::GameObject& parent);

}  // namespace driftwood::publisher
