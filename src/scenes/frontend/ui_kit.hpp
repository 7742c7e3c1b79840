// UiKit: the front-end screens' building blocks — canvases, rounded cards, labels, icon images
// and chunky buttons in one palette — so the scene builders read like a screen design.
// Sizes are reference pixels of the 540×960 portrait canvas.
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "platform/ui/text.hpp"

namespace driftwood::platform {
class Engine;
class GameObject;
class RectTransform;
class Canvas;
class Image;
class Button;
class EventSystem;
}  // namespace driftwood::platform

namespace driftwood::scenes {

// Anchor points every front-end screen hangs widgets from (y down).
inline constexpr glm::vec2 kTop{0.5f, 0.0f};
inline constexpr glm::vec2 kCentre{0.5f, 0.5f};
inline constexpr glm::vec2 kTopLeft{0.0f, 0.0f};

// The front-end's colours: a night sea, warm cards, an orange call to action.
struct Palette {
    static constexpr glm::vec4 Night{0.051f, 0.149f, 0.259f, 1.0f};
    static constexpr glm::vec4 DeepSea{0.078f, 0.243f, 0.404f, 1.0f};
    static constexpr glm::vec4 Sea{0.122f, 0.392f, 0.604f, 1.0f};
    static constexpr glm::vec4 Foam{0.886f, 0.945f, 0.984f, 1.0f};
    static constexpr glm::vec4 Card{0.980f, 0.961f, 0.918f, 1.0f};
    static constexpr glm::vec4 CardLine{0.898f, 0.867f, 0.800f, 1.0f};
    static constexpr glm::vec4 Ink{0.125f, 0.161f, 0.220f, 1.0f};
    static constexpr glm::vec4 MutedInk{0.396f, 0.427f, 0.486f, 1.0f};
    static constexpr glm::vec4 Orange{1.0f, 0.553f, 0.231f, 1.0f};
    static constexpr glm::vec4 OrangeLip{0.800f, 0.369f, 0.110f, 1.0f};
    static constexpr glm::vec4 Teal{0.141f, 0.690f, 0.624f, 1.0f};
    static constexpr glm::vec4 TealLip{0.063f, 0.490f, 0.443f, 1.0f};
    static constexpr glm::vec4 Violet{0.373f, 0.400f, 0.878f, 1.0f};
    static constexpr glm::vec4 VioletLip{0.247f, 0.263f, 0.659f, 1.0f};
    static constexpr glm::vec4 Gold{1.0f, 0.784f, 0.239f, 1.0f};
    static constexpr glm::vec4 Silver{0.780f, 0.812f, 0.855f, 1.0f};
    static constexpr glm::vec4 Bronze{0.839f, 0.549f, 0.329f, 1.0f};
    static constexpr glm::vec4 Blue{0.231f, 0.510f, 0.965f, 1.0f};
    static constexpr glm::vec4 BlueLip{0.118f, 0.337f, 0.741f, 1.0f};
    static constexpr glm::vec4 Red{0.937f, 0.306f, 0.306f, 1.0f};
    static constexpr glm::vec4 RedLip{0.710f, 0.169f, 0.169f, 1.0f};
    static constexpr glm::vec4 SelfRow{1.0f, 0.898f, 0.647f, 1.0f};
    static constexpr glm::vec4 White{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr glm::vec4 Dim{0.020f, 0.059f, 0.110f, 0.72f};
    static constexpr glm::vec4 Clear{0.0f, 0.0f, 0.0f, 0.0f};
};

struct ButtonStyle {
    glm::vec4 face = Palette::Orange;
    glm::vec4 lip = Palette::OrangeLip;
    glm::vec4 labelColor = Palette::White;
    float fontSize = 32.0f;
    float cornerRadius = 22.0f;
    std::string icon;  // a sprite drawn left of the label
};

class UiKit {
  public:
    explicit UiKit(platform::Engine& engine) : _engine(engine) {}

    // Sprites the screens use (icons, medals); registered once per run.
    static void RegisterSprites(platform::Engine& engine);

    platform::GameObject& Object(platform::GameObject& parent, std::string name);
    platform::Canvas& ScreenCanvas(platform::GameObject& parent, std::string name, int sortOrder);
    platform::EventSystem& Events(platform::GameObject& parent);

    // Anchored at a normalised point of the parent (anchor = pivot), offset by `position`.
    platform::RectTransform& Rect(platform::GameObject& parent, std::string name, glm::vec2 anchor,
                                  glm::vec2 position, glm::vec2 size);
    platform::RectTransform& Fill(platform::GameObject& parent, std::string name, float inset = 0.0f);

    platform::Image& Box(platform::GameObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                         glm::vec2 size, glm::vec4 color, float cornerRadius = 0.0f);
    platform::Image& Icon(platform::GameObject& parent, std::string name, const std::string& sprite,
                          glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                          glm::vec4 tint = Palette::White);
    // A rounded card with a soft drop shadow under it; children go on the returned card.
    platform::Image& Card(platform::GameObject& parent, std::string name, glm::vec2 anchor,
                          glm::vec2 position, glm::vec2 size, glm::vec4 color = Palette::Card,
                          float cornerRadius = 28.0f);

    platform::Text& Label(platform::GameObject& parent, std::string name, std::string text, glm::vec2 anchor,
                          glm::vec2 position, glm::vec2 size, float fontSize, glm::vec4 color,
                          bool bold = false,
                          platform::HorizontalAlign align = platform::HorizontalAlign::Center);

    // A chunky button: a darker lip under a rounded face, a bold label (and icon) on it.
    platform::Button& MakeButton(platform::GameObject& parent, std::string name, std::string label,
                                 glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                                 const ButtonStyle& style, std::function<void()> onClick);
    // A full-screen dim that closes its panel when tapped (the tap outside the card).
    platform::Button& Backdrop(platform::GameObject& parent, std::function<void()> onTap);

    platform::Engine& engine() { return _engine; }

  private:
    platform::Engine& _engine;
};

}  // namespace driftwood::scenes
