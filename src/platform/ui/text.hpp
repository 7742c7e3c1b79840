// Text: a label. Font size is in canvas units (reference pixels on screen canvases); the renderer
// draws it at fontSize × RectTransform::ScreenScale(). Keep on-screen texts at kMinFontSize or more.
#pragma once
#include <string>

#include "platform/ui/graphic.hpp"

namespace driftwood::platform {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };
// Readability over the busy sea: a dark outline around the glyphs or a drop shadow.
enum class TextEffect { None, Outline, Shadow };

class Text : public Graphic {
  public:
    static constexpr float kMinFontSize = 22.0f;

    Text() { raycastTarget = false; }

    // What is drawn: `text` in the player's language (the engine's translator), or as it is.
    std::string DisplayText() const;

    std::string text;  // UTF-8, in English for interface texts
    float fontSize = 28.0f;
    HorizontalAlign horizontalAlign = HorizontalAlign::Center;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    bool bold = false;
    bool wrap = true;  // wrap at the rect's width; otherwise one line that may overflow
    TextEffect effect = TextEffect::None;
    glm::vec4 effectColor{0.0f, 0.0f, 0.0f, 0.75f};
    float effectDistance = 2.0f;  // outline width or shadow offset (down-right), canvas units
};

}  // namespace driftwood::platform
