// AutoplaySettings: which pilot plays which flow.
#include "autopilot/autoplay_settings.hpp"

#include "autopilot/auto_pilot.hpp"
#include "autopilot/frontend_pilot.hpp"
#include "autopilot/raft_pilot.hpp"

namespace driftwood::autopilot {

// Switches autoplay on in the caller's copy of the settings and replaces its pilot hook with one
// that first gets the engine's AutoPilot, then has it ensure the pilot for the requested flow;
// other settings pass through unchanged.
scenes::SceneSettings AutoplaySettings(scenes::SceneSettings base) {
    base.autoplay = true;
    base.ensurePilot = [](platform::Engine& engine, scenes::PilotFlow flow) {
        AutoPilot& pilot = AutoPilot::Ensure(engine);
        switch (flow) {
            case scenes::PilotFlow::Frontend:
                pilot.EnsurePilot<FrontendPilot>();
                return;
            case scenes::PilotFlow::Raft:
                pilot.EnsurePilot<RaftPilot>();
                return;
        }
    };
    return base;
}

}  // namespace driftwood::autopilot
