// TestScript: a testing hook that logs, as an error, the name of each object a death channel
// reports. The debug window wires it to the channel named in content/publisher.json
// ("debug.deathChannel") and unwires it again; it is never wired in a normal run.
#pragma once
#include <string>

#include "platform/objects/component.hpp"
#include "platform/signals/channel.hpp"

namespace driftwood::platform {
class GameObject;
}

namespace driftwood::publisher {

class TestScript : public platform::Component {
  public:
    using ObjectChannel = platform::Channel<platform::GameObject*>;

    void OnEnemyDeath(platform::GameObject* object);
    // Listens to `channel` until Unwire (or the script's end).
    void Wire(ObjectChannel& channel);
    void Unwire();
    bool wired() const { return _subscription.Connected(); }

  private:
    platform::Subscription _subscription;
};

}  // namespace driftwood::publisher
