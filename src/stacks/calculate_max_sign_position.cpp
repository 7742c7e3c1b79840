// Max sign height per upgrade level.
#include "stacks/calculate_max_sign_position.hpp"

#include "platform/objects/game_object.hpp"

namespace driftwood::stacks {

using namespace platform;

void CalculateMaxSignPosition::Start() {
    // Read before the first Place(), which overwrites this position.
    if (GameObject* sign = target.Get()) _baseLocalPosition = sign->transform().LocalPosition();
    if (upgradeIndex) _levelChanged = upgradeIndex->OnChanged([this](const int&) { Place(); });
    Place();
}

void CalculateMaxSignPosition::Place() {
    GameObject* sign = target.Get();
    if (!sign) return;
    const float level = upgradeIndex ? static_cast<float>(upgradeIndex->Value()) : 0.0f;
    // Counted from the base, not the current position, so repeated calls don't add up: level 3 at
    // a step of 0.3 is always 0.9 above it.
    sign->transform().SetLocalPosition(_baseLocalPosition + glm::vec3(0.0f, stepOffset * level, 0.0f));
}

}  // namespace driftwood::stacks
