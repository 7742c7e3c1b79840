// Sandbox scene (being built up as the seam grows).
#include "scenes/sandbox/sandbox_scene.hpp"

#include "platform/engine/engine.hpp"

namespace driftwood::scenes {

void BuildSandboxScene(platform::Engine& engine, const SceneSettings&) { engine.CreateObject("Deck"); }

}  // namespace driftwood::scenes
