// Scene loading, immediate and deferred.
#include "platform/scenes/scene_manager.hpp"

#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"

namespace driftwood::platform {

// An immediate load tears down the scene objects and runs the builder at once, while a deferred
// one waits in a single slot, where a newer request replaces it, until EndFrame runs it on a later
// frame.
bool SceneManager::LoadScene(const std::string& name) {
    auto it = _builders.find(name);
    if (it == _builders.end()) {
        Log::Error("unknown scene '{}'", name);
        return false;
    }
    _engine.DestroySceneObjects();
    _active = name;
    it->second(_engine);
    return true;
}

void SceneManager::LoadSceneAsync(const std::string& name, std::function<void()> onLoaded) {
    _pending = Pending{name, std::move(onLoaded), _engine.time().frameCount};
}

void SceneManager::EndFrame(std::uint64_t frame) {
    if (!_pending || _pending->requestedFrame >= frame) return;
    Pending p = std::move(*_pending);
    // Emptied before the load, so a scene requested by the builder or the callback is kept.
    _pending.reset();
    if (LoadScene(p.name) && p.onLoaded) p.onLoaded();
}

}  // namespace driftwood::platform
