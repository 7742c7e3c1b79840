// StackSettings: the designer values of one kind of stack (limit, flight, grid, landing
// pulse), read from content/stacks.json by profile name.
#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string_view>

#include "stacks/grid_controller.hpp"
#include "stacks/height_curve.hpp"

namespace driftwood::platform {
class Content;
}

namespace driftwood::stacks {

struct StackSettings {
    int itemLimit = 10;
    float moveDuration = 0.3f;
    HeightCurve movementYCurve = HeightCurve::Arc(1.0f);
    QueueDirection direction = QueueDirection::Y;
    glm::vec3 space{0.5f, 0.3f, 0.5f};
    glm::vec2 groundSize{2.0f, 2.0f};
    bool shouldScaleTheAddedItem = true;
    float itemScaleMultiply = 1.5f;
    float itemScaleDuration = 0.1f;

    // The file's "default" block over these built-in values, then "profiles.<profile>" over that.
    // Without content (tests) the built-in values come back. A profile the file does not have is
    // a configuration slip: it is logged and the defaults are used.
    static StackSettings Read(const platform::Content* content, std::string_view profile);
};

}  // namespace driftwood::stacks
