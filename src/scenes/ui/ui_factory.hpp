// UiFactory: small builders for the widget trees scenes lay out (canvases, panels, texts,
// buttons). Positions are canvas units of the 540×960 reference screen, y down; `anchor` is the
// normalised point of the parent the widget hangs from (and its pivot).
#pragma once
#include <glm/glm.hpp>
#include <string>

namespace driftwood::platform {
class Engine;
class GameObject;
class Canvas;
class RectTransform;
class Text;
class Image;
class Button;
class CanvasGroup;
}  // namespace driftwood::platform

namespace driftwood::scenes::ui {

platform::Canvas& MakeScreenCanvas(platform::Engine& engine, const std::string& name, int sortOrder = 0);
// A world-space canvas placed by its object's transform; `metresPerUnit` sizes it in the scene.
platform::Canvas& MakeWorldCanvas(platform::GameObject& parent, const std::string& name, glm::vec2 size,
                                  float metresPerUnit = 0.01f, bool billboard = true);

platform::RectTransform& MakeRect(platform::GameObject& parent, const std::string& name, glm::vec2 anchor,
                                  glm::vec2 position, glm::vec2 size);
platform::Image& MakePanel(platform::GameObject& parent, const std::string& name, glm::vec4 color,
                           glm::vec2 anchor, glm::vec2 position, glm::vec2 size, float cornerRadius = 16.0f);
platform::Text& MakeText(platform::GameObject& parent, const std::string& name, const std::string& text,
                         float fontSize, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                         glm::vec4 color = glm::vec4(1.0f));
// A rounded button with a centred label; the label is the button's child named "Label".
platform::Button& MakeButton(platform::GameObject& parent, const std::string& name, const std::string& label,
                             glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec4 color);

// A modal panel on a screen canvas of its own: a dimming backdrop that is also a button (a tap
// outside), and the plate in the middle that holds the content.
struct ModalPanel {
    platform::Canvas* canvas = nullptr;
    platform::CanvasGroup* group = nullptr;
    platform::Button* backdrop = nullptr;
    platform::Image* plate = nullptr;
};
ModalPanel MakeModalPanel(platform::GameObject& root, int sortOrder, glm::vec2 plateSize,
                          glm::vec4 plateColor);

}  // namespace driftwood::scenes::ui
