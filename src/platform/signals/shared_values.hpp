// The shared value kinds the game names: SharedInt, SharedFloat, SharedBool, SharedVector2,
// SharedVector3, and IntChange, the payload of SharedInt's change-with-history notification.
// All follow the rules of SharedValue<T> (shared_value.hpp); profile models are declared by the game
// the same way (SharedValue<UserModel>).
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/signals/shared_value.hpp"

namespace driftwood::platform {

using SharedInt = SharedValue<int>;
using SharedFloat = SharedValue<float>;
using SharedBool = SharedValue<bool>;
using SharedVector2 = SharedValue<glm::vec2>;
using SharedVector3 = SharedValue<glm::vec3>;

// New value first, old value second.
using IntChange = ValueChange<int>;

}  // namespace driftwood::platform
