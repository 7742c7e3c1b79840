// TextPainter: lays a UTF-8 text out in a rectangle (wrapping, alignment per line) and draws it
// into an ImGui draw list with the UI fonts, with an optional outline or drop shadow.
#pragma once
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "platform/ui/text.hpp"

struct ImDrawList;
struct ImFont;

namespace driftwood::render {

class UiFonts;

struct TextStyle {
    float pixelSize = 28.0f;
    bool bold = false;
    bool wrap = true;
    platform::HorizontalAlign horizontal = platform::HorizontalAlign::Center;
    platform::VerticalAlign vertical = platform::VerticalAlign::Middle;
    glm::vec4 color{1.0f};
    platform::TextEffect effect = platform::TextEffect::None;
    glm::vec4 effectColor{0.0f, 0.0f, 0.0f, 0.75f};
    float effectPixels = 2.0f;
    // The text's size before the player's text size (0: pixelSize). A fit shrinks to at least
    // MinFitRatio of it and tries it exactly on the way down, so a larger text size never draws a
    // text smaller than the text's own size would.
    float ownPixelSize = 0.0f;
};

class TextPainter {
  public:
    struct Line {
        std::string_view text;
        float width;
    };
    struct Layout {
        std::vector<Line> lines;
        float lineHeight = 0.0f;
        glm::vec2 size{0.0f};
        bool cutWord = false;  // a word wider than the box had to be broken
    };
    // The size a text is drawn at so that it fits its box: its own, or smaller (never below
    // MinFitRatio of it) when wrapping alone does not make it fit. `fits` is false when even the
    // smallest size overflows.
    struct Fit {
        float pixelSize = 0.0f;
        bool fits = true;
    };
    static constexpr float MinFitRatio = 0.5f;

    explicit TextPainter(const UiFonts& fonts) : _fonts(fonts) {}

    // Lines of `text` for a box `width` pixels wide (no wrapping when style.wrap is false).
    Layout LayOut(std::string_view text, float width, const TextStyle& style) const;
    Fit FitInBox(std::string_view text, glm::vec2 box, const TextStyle& style) const;
    // Whether a laid-out text stays inside `box`: no broken word, lines within the width, and the
    // glyphs of the last line within the height (its line gap may hang below).
    static bool Inside(const Layout& layout, glm::vec2 box, float pixelSize);
    // Draws inside `min..max` (pixels); returns the end of the last line, where a caret goes.
    glm::vec2 Draw(ImDrawList& list, std::string_view text, glm::vec2 min, glm::vec2 max,
                   const TextStyle& style) const;

  private:
    const UiFonts& _fonts;
};

}  // namespace driftwood::render
