// Battle flag for the joystick.
#include "publisher/joystick_ads_trigger.hpp"

namespace driftwood::publisher {

void JoystickAdsTrigger::Start() {
    if (battleStartEvent) _subscriptions.Add(battleStartEvent->Register([this] { _onBattle = true; }));
    if (battleEndEvent) _subscriptions.Add(battleEndEvent->Register([this] { _onBattle = false; }));
}

}  // namespace driftwood::publisher
