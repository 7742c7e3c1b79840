// AutoplaySettings: scene settings whose scenes put the autopilot's pilots on the run.
#pragma once
#include "scenes/scene_catalog.hpp"

namespace driftwood::autopilot {

// `base` with autoplay on and the hook that makes each flow's pilot.
scenes::SceneSettings AutoplaySettings(scenes::SceneSettings base = {});

}  // namespace driftwood::autopilot
