// AutoPilot: plays the game as a person would, for --autoplay runs and end-to-end tests. It is
// one object kept across scene changes that hands each frame to the pilot of the flow on screen
// (the front-end screens, the raft game...). Pilots act only through what a player has: button
// clicks, typed text, the joystick.
#pragma once
#include <memory>
#include <vector>

#include "platform/objects/component.hpp"

namespace driftwood::platform {
class Engine;
}

namespace driftwood::autopilot {

// The pilot of one flow of screens.
class FlowPilot {
  public:
    virtual ~FlowPilot() = default;
    // Whether the scene on screen belongs to this flow.
    virtual bool Handles(platform::Engine& engine) const = 0;
    // One frame of play.
    virtual void Step(platform::Engine& engine) = 0;
};

class AutoPilot : public platform::Component {
  public:
    // The run's pilot, made (and kept across scenes) on first use.
    static AutoPilot& Ensure(platform::Engine& engine);

    // The pilot of type P, added on first use (each scene that P plays asks for it).
    template <class P>
    P& EnsurePilot() {
        for (auto& p : _pilots)
            if (auto* found = dynamic_cast<P*>(p.get())) return *found;
        auto owned = std::make_unique<P>();
        P& pilot = *owned;
        _pilots.push_back(std::move(owned));
        return pilot;
    }

    void Update() override;

    // The pilot that played the last frame, or null.
    FlowPilot* activePilot() const { return _active; }

  private:
    std::vector<std::unique_ptr<FlowPilot>> _pilots;
    FlowPilot* _active = nullptr;
};

}  // namespace driftwood::autopilot
