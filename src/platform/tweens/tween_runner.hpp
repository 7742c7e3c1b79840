// TweenRunner: advances tweens and delayed calls once per frame (game-time ones by the
// scaled step, real-time ones by the unscaled step) and kills those linked to dying objects.
#pragma once
#include <memory>

namespace driftwood::platform {

class Engine;
class GameObject;

class TweenRunner {
public:
    explicit TweenRunner(Engine& engine);
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    void Step(double scaledDelta, double unscaledDelta);
    void KillLinkedTo(const GameObject& object);
    std::size_t ActiveCount() const;

    struct Impl;
    Impl& impl() { return *_impl; }

private:
    std::unique_ptr<Impl> _impl;
};

}  // namespace driftwood::platform
