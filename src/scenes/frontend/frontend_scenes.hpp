// The 1v1 front-end's scenes: the login screen "login", the "Lobby" and the match scene "Game",
// with the templates, sprites and name pool they use.
#pragma once

#include "scenes/scene_catalog.hpp"

namespace driftwood::scenes {

void RegisterFrontendScenes(platform::Engine& engine, const SceneSettings& settings);

}  // namespace driftwood::scenes
