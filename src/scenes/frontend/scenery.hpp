// The front-end's backdrop: a night sky with a few stars over a wavy sea band.
#pragma once

namespace driftwood::platform {
class GameObject;
}

namespace driftwood::scenes {

class UiKit;

// Fills `parent` (a screen canvas); seaTop is where the waves begin, in reference pixels.
void BuildNightSea(UiKit& kit, platform::GameObject& parent, float seaTop);

}  // namespace driftwood::scenes
