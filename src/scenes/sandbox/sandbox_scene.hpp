// The sandbox: a small deck that shows the engine seam at work where a person can see it
// (a character under the joystick, a pad that lights while stood on, a routine, a tween,
// widgets and a sound). It is the renderer's smoke test too.
#pragma once

#include "scenes/scene_catalog.hpp"

namespace driftwood::scenes {

void BuildSandboxScene(platform::Engine& engine, const SceneSettings& settings);

}  // namespace driftwood::scenes
