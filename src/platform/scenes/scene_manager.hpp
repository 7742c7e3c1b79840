// SceneManager: scenes are registered builders; loading one destroys every object that is
// not persistent and runs the builder. An asynchronous load finishes on a later frame.
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace driftwood::platform {

class Engine;

class SceneManager {
  public:
    using Builder = std::function<void(Engine&)>;
    explicit SceneManager(Engine& engine) : _engine(engine) {}

    void Register(const std::string& name, Builder build) { _builders[name] = std::move(build); }
    bool Has(const std::string& name) const { return _builders.count(name) > 0; }
    // False (and nothing changes) when the scene is unknown.
    bool LoadScene(const std::string& name);
    void LoadSceneAsync(const std::string& name, std::function<void()> onLoaded = {});
    const std::string& ActiveScene() const { return _active; }
    bool LoadPending() const { return _pending.has_value(); }

    // Engine, at the end of each frame: carries out a load requested on an earlier frame.
    void EndFrame(std::uint64_t frame);

  private:
    Engine& _engine;
    std::map<std::string, Builder> _builders;
    std::string _active;
    struct Pending {
        std::string name;
        std::function<void()> onLoaded;
        std::uint64_t requestedFrame;
    };
    std::optional<Pending> _pending;
};

}  // namespace driftwood::platform
