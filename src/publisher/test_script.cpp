// The death-channel test hook.
#include "publisher/test_script.hpp"

#include "platform/log/log.hpp"
#include "platform/objects/game_object.hpp"

namespace driftwood::publisher {

// Logs the name of each object the wired channel reports, or "(gone)" when the pointer is null.
void TestScript::OnEnemyDeath(platform::GameObject* object) {
    platform::Log::Error(object ? object->name : std::string("(gone)"));
}

void TestScript::Wire(ObjectChannel& channel) {
    // The callback captures a bare `this`, so the subscription must not outlive the script.
    _subscription = channel.Register([this](platform::GameObject* object) { OnEnemyDeath(object); });
}

void TestScript::Unwire() {
    _subscription.Reset();
}

}  // namespace driftwood::publisher
