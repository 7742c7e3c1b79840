// What the three front-end scene builders share: the profile assets, the persistent
// UserManager, the designer settings, and the builders themselves.
#pragma once

#include "frontend/frontend_settings.hpp"
#include "frontend/profile_models.hpp"
#include "scenes/scene_catalog.hpp"

namespace driftwood::frontend {
class UserManager;
}

namespace driftwood::scenes {

struct FrontendContext {
    SceneSettings settings;
    frontend::FrontendSettings content;
};

// The run's profile assets (from the engine's signals registry).
frontend::ProfileAssets FrontendAssets(platform::Engine& engine);
// The profile manager, made on the first front-end scene and kept afterwards.
frontend::UserManager& EnsureUserManager(platform::Engine& engine, SceneWiring& wiring);
// Starts the autopilot's front-end pilot when the run plays itself.
void EnsureFrontendPilot(platform::Engine& engine, const SceneSettings& settings);

// Row height of the board (the jump's spacer opens and closes by it).
inline constexpr float kBoardRowHeight = 96.0f;
void RegisterFrontendTemplates(platform::Engine& engine);

void BuildLoginScene(platform::Engine& engine, const FrontendContext& context);
void BuildLobbyScene(platform::Engine& engine, const FrontendContext& context);
void BuildGameScene(platform::Engine& engine, const FrontendContext& context);

}  // namespace driftwood::scenes
