// WidgetDrawer: draws the UI widgets of an Engine's scene over the 3D frame, through ImGui
// draw lists (ImGui's own widgets are not used; widget input goes through the UI's event
// system from platform::Input). Owns the ImGui context and its GL backend.
#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/ui_rect.hpp"
#include "render/ui_fonts.hpp"

struct ImGuiContext;
struct ImDrawList;

namespace driftwood::platform {
class Engine;
class RectTransform;
class Slider;
class Dropdown;
class Text;
}  // namespace driftwood::platform

namespace driftwood::render {

struct CameraView;
class TextPainter;
class SpritePainter;

// A text that does not fit its box even at its smallest size.
struct TextOverflow {
    std::string object;  // the path of names from the canvas down
    std::string text;    // as shown
    glm::vec2 box{0.0f};
};

// A text as the last frame drew it, for checks that look at the picture (transient: the text is
// the engine's, valid until its next frame).
struct DrawnText {
    const platform::Text* text = nullptr;
    platform::UiRect rect;  // screen pixels; the unprojected canvas rect for world canvases
    float pixelSize = 0.0f;
    bool onScreenCanvas = true;
};

class WidgetDrawer {
  public:
    WidgetDrawer();
    ~WidgetDrawer();
    WidgetDrawer(const WidgetDrawer&) = delete;
    WidgetDrawer& operator=(const WidgetDrawer&) = delete;

    // Makes the ImGui context and starts baking the fonts; no GL needed, so it can run while
    // the window opens. Init does it when it was not done.
    void Prepare();
    // Needs the window's GL context current. A missing font is a warning, not a failure.
    bool Init(std::string* error = nullptr);
    void Draw(const platform::Engine& engine, const CameraView& view, glm::vec2 screenSize,
              glm::ivec2 framebufferSize, float deltaSeconds);

    // Drawn over everything in the next Draw, then forgotten: a replay's recorded finger and the
    // line saying how it plays.
    void ShowReplay(std::optional<glm::vec2> finger, std::string caption) {
        _replayFinger = finger;
        _replayCaption = std::move(caption);
    }

    const UiFonts& fonts() const { return _fonts; }
    // Texts of the last frame that overflowed their boxes.
    const std::vector<TextOverflow>& overflows() const { return _overflows; }
    // When on, each frame keeps the list of the texts it drew (off by default: it costs a little).
    void RecordTexts(bool on) { _recordTexts = on; }
    const std::vector<DrawnText>& drawnTexts() const { return _drawnTexts; }
    // Every text of the engine's screen canvases, shown or hidden, measured at the 540×960
    // reference size; needs a frame drawn first (the font atlas is built then).
    std::vector<TextOverflow> FindTextOverflows(const platform::Engine& engine) const;

  private:
    struct Placement;
    void DrawScene(const platform::Engine& engine, const CameraView& view, ImDrawList& list);
    void DrawElement(ImDrawList& list, const platform::RectTransform& r, const Placement& at);
    void DrawBareSlider(ImDrawList& list, const platform::Slider& slider, const Placement& at);
    void DrawOpenList(ImDrawList& list, const platform::Dropdown& dropdown);

    ImGuiContext* _context = nullptr;
    bool _backend = false;
    UiFonts _fonts;
    std::unique_ptr<TextPainter> _text;
    std::unique_ptr<SpritePainter> _sprites;
    std::vector<const platform::Dropdown*> _openLists;
    std::vector<TextOverflow> _overflows;
    std::vector<DrawnText> _drawnTexts;
    bool _recordTexts = false;
    std::vector<float> _worldDepths;  // per depth-tested world canvas, read by its draw callback
    double _time = 0.0;
    int _drawn = 0;
    std::optional<glm::vec2> _replayFinger;
    std::string _replayCaption;
};

}  // namespace driftwood::render
