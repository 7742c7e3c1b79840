// Registers every scene and template of the game.
#include "scenes/scene_catalog.hpp"

#include "platform/engine/engine.hpp"
#include "platform/scenes/scene_manager.hpp"
#include "scenes/sandbox/sandbox_scene.hpp"

namespace driftwood::scenes {

void RegisterScenes(platform::Engine& engine, const SceneSettings& settings) {
    engine.scenes().Register("sandbox", [settings](platform::Engine& e) { BuildSandboxScene(e, settings); });
}

}  // namespace driftwood::scenes
