// The sandbox: a small deck that shows the engine seam at work where a person can see it
// (a character under the joystick, a pad that lights while stood on, a routine, a tween,
// widgets and a sound). It is the renderer's smoke test too.
#pragma once

#include "platform/camera/frustum_fit.hpp"
#include "scenes/scene_catalog.hpp"

namespace driftwood::scenes {

// The part of the screen (fractions) that the sandbox's top bar, its Hop button and the banner
// strip take; the camera frames the deck inside the rest.
platform::ScreenInsets SandboxSafeInsets();

void BuildSandboxScene(platform::Engine& engine, const SceneSettings& settings);

}  // namespace driftwood::scenes
