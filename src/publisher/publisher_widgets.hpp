// Small widget builders for the package's own screens (ad screens, banner, settings panel).
// Sizes and positions are canvas units of the 540×960 reference screen, y down; `anchor` is the
// normalised point of the parent the widget hangs from (and its pivot).
#pragma once
#include <glm/glm.hpp>
#include <string>

namespace driftwood::platform {
class GameObject;
class Canvas;
class Image;
class Text;
class Button;
}  // namespace driftwood::platform

namespace driftwood::publisher::widgets {

// A screen canvas on `object` itself.
platform::Canvas& AddScreenCanvas(platform::GameObject& object, int sortOrder);
// A child filling its parent.
platform::Image& MakeFill(platform::GameObject& parent, const std::string& name, glm::vec4 color);
// A child strip across the bottom edge of its parent.
platform::Image& MakeBottomStrip(platform::GameObject& parent, const std::string& name, float height,
                                 glm::vec4 color);
platform::Image& MakePanel(platform::GameObject& parent, const std::string& name, glm::vec4 color,
                           glm::vec2 anchor, glm::vec2 position, glm::vec2 size, float cornerRadius = 16.0f);
platform::Text& MakeText(platform::GameObject& parent, const std::string& name, const std::string& text,
                         float fontSize, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                         glm::vec4 color = glm::vec4(1.0f));
// A rounded button (at least 64×64) with a centred label.
platform::Button& MakeButton(platform::GameObject& parent, const std::string& name, const std::string& label,
                             glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec4 color);

}  // namespace driftwood::publisher::widgets
