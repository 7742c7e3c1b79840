// Handing frames to the pilot of the flow on screen.
#include "autopilot/auto_pilot.hpp"

#include "platform/engine/engine.hpp"

namespace driftwood::autopilot {

// Repeated calls find the same component, and so share one list of pilots.
AutoPilot& AutoPilot::Ensure(platform::Engine& engine) {
    if (AutoPilot* existing = engine.FindObjectOfType<AutoPilot>(true)) return *existing;
    platform::GameObject& object = engine.CreateObject("AutoPilot");
    engine.DontDestroyOnLoad(object);
    return object.AddComponent<AutoPilot>();
}

void AutoPilot::Update() {
    // Cleared first, so a frame that no pilot handles leaves activePilot() null. Otherwise the
    // earliest added pilot that accepts takes the frame.
    _active = nullptr;
    for (auto& pilot : _pilots) {
        if (!pilot->Handles(engine())) continue;
        _active = pilot.get();
        pilot->Step(engine());
        return;
    }
}

}  // namespace driftwood::autopilot
