// Small builders shared by the physics tests: pads, movers, walls and a listener that
// writes trigger calls as "receiver+other" / "receiver-other".
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "support/engine_fixture.hpp"

namespace driftwood::testing {

// Builds the scenes of the physics tests and records what their triggers report. Pad and Mover
// attach a TriggerLog that points at the fixture's one log, so entries from different objects land
// there in the order the calls were made. A test places objects, advances with RunSteps and then
// reads the entries with TakeLog.
struct TriggerLog : platform::Component {
    explicit TriggerLog(std::vector<std::string>* into) : out(into) {}
    std::vector<std::string>* out;
    void OnTriggerEnter(platform::Collider& other) override {
        out->push_back(gameObject().name + "+" + other.gameObject().name);
    }
    void OnTriggerExit(platform::Collider& other) override {
        out->push_back(gameObject().name + "-" + other.gameObject().name);
    }
};

class PhysicsFixture : public EngineFixture {
  protected:
    // RunSteps turns step counts into fixedTime with this, so it has to equal the engine's fixed
    // step.
    static constexpr double kStep = 0.02;

    // Runs whole frames until exactly `steps` more fixed steps have run (one per 1/60 s frame at most).
    void RunSteps(int steps) {
        // The small margin absorbs rounding in the summed time; without it a fixedTime a hair
        // below the target would cost one extra step.
        const double target = engine().time().fixedTime + steps * kStep - 1e-6;
        while (engine().time().fixedTime < target) RunFrames(1);
    }

    // A trigger box without a Rigidbody, so it counts as static. The default size spans -1..1
    // around its centre in x and z.
    platform::GameObject& Pad(const std::string& name, glm::vec3 at, glm::vec3 size = {2, 1, 2}) {
        platform::GameObject& o = engine().CreateObject(name);
        o.transform().SetPosition(at);
        o.AddComponent<platform::BoxCollider>(size, true);
        o.AddComponent<TriggerLog>(&log);
        return o;
    }

    // A solid sphere with a body; kinematic ones go where they are told and are not pushed by
    // others.
    platform::GameObject& Mover(const std::string& name, glm::vec3 at, bool kinematic = false,
                                float radius = 0.5f) {
        platform::GameObject& o = engine().CreateObject(name);
        o.tag = "Player";
        o.transform().SetPosition(at);
        o.AddComponent<platform::Rigidbody>().isKinematic = kinematic;
        o.AddComponent<platform::SphereCollider>(radius);
        o.AddComponent<TriggerLog>(&log);
        return o;
    }

    // Solid and without a TriggerLog, so a wall adds no entries of its own.
    platform::GameObject& Wall(const std::string& name, glm::vec3 at, glm::vec3 size) {
        platform::GameObject& o = engine().CreateObject(name);
        o.transform().SetPosition(at);
        o.AddComponent<platform::BoxCollider>(size);
        return o;
    }

    // Empties the log in place, so the pointers held by the listeners stay valid and the next call
    // returns just the newer entries.
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

    std::vector<std::string> log;
};

}  // namespace driftwood::testing
