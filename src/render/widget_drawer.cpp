// WidgetDrawer: ImGui frame around the UI drawing, and the drawing of each widget kind.
// Order: world canvases (far first), screen canvases (sortOrder), the joystick, open
// dropdown lists over everything.
#include "render/widget_drawer.hpp"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/dropdown.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/floating_joystick.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/translator.hpp"
#include "render/camera_view.hpp"
#include "render/gl.hpp"
#include "render/sprite_painter.hpp"
#include "render/text_painter.hpp"

namespace driftwood::render {

using platform::UiRect;

namespace {

ImVec2 V(glm::vec2 p) {
    return ImVec2(p.x, p.y);
}
glm::vec4 WithAlpha(glm::vec4 c, float alpha) {
    return {glm::vec3(c), c.a * alpha};
}

// A widget's own text (a placeholder, a list entry) in the player's language.
std::string Shown(const platform::GameObject& object, const std::string& text) {
    // Without a translator service the text is shown as it is.
    platform::Translator* translator = object.engine().services().translator;
    return translator ? translator->Translate(text) : text;
}

// Walks up the parents and puts each name in front, giving a path such as "Root/Panel/Label" that
// tells apart objects of the same name.
std::string PathOf(const platform::GameObject& object) {
    std::string path = object.name;
    for (const platform::Transform* t = object.transform().Parent(); t; t = t->Parent())
        path = t->gameObject().name + "/" + path;
    return path;
}

// Moves the vertices a widget just emitted (from `first` on) through `map`.
template <class Map>
void MapVertices(ImDrawList& list, int first, Map map) {
    // Moves positions alone; colours, texture coordinates and the clip rects in the draw commands
    // stay. `first` must be the buffer's size read before the widget was drawn, or earlier widgets
    // would move too.
    for (int i = first; i < list.VtxBuffer.Size; ++i) {
        glm::vec2 p = map(glm::vec2(list.VtxBuffer[i].pos.x, list.VtxBuffer[i].pos.y));
        list.VtxBuffer[i].pos = V(p);
    }
}

}  // namespace

// Where and how big one element is drawn: its rect in drawing pixels, pixels per own unit.
struct WidgetDrawer::Placement {
    // Upright even for a tilted or turned element: DrawElement works in this rect, and DrawScene
    // moves the resulting vertices afterwards.
    UiRect rect;
    // Font sizes, corner radii and effect distances are multiplied by this to become pixels.
    float unitPixels = 1.0f;
    bool clip = true;        // pixel clip rects apply (screen canvases only)
    float textScale = 1.0f;  // the player's text size (floating labels grow whole instead)
};

WidgetDrawer::WidgetDrawer() = default;

// The order matters: the font builder works on this context's atlas, so it is joined before the
// context goes, and the backend is shut down while its context still exists. The GL context must
// still be current for the texture and the backend. The destructor of `_fonts` runs later and then
// finds no thread and no texture left.
WidgetDrawer::~WidgetDrawer() {
    if (!_context) return;
    ImGui::SetCurrentContext(_context);
    _fonts.FinishBuild();
    _fonts.Release();
    if (_backend) ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(_context);
}

// The font work here needs no GL context, so it can start before there is one. Init calls this
// again, and the check on `_context` makes the second call do nothing.
void WidgetDrawer::Prepare() {
    if (_context) return;
    IMGUI_CHECKVERSION();
    _context = ImGui::CreateContext();
    // CreateContext leaves a context that was already current in place, so ours is selected
    // explicitly.
    ImGui::SetCurrentContext(_context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini next to the player's files
    io.LogFilename = nullptr;
    std::string fontProblem;
    // A missing font file is a warning and not a failure, because Load has then filled its slots
    // with ImGui's built-in font.
    if (!_fonts.Load(&fontProblem)) platform::Log::Warn(fontProblem);
    // Must follow Load, since the builder bakes the fonts it finds in the atlas.
    _fonts.StartBuild();
    // The painter keeps a reference to `_fonts` and asks it for a font at each layout, so it can
    // be made while the glyphs are still being baked.
    _text = std::make_unique<TextPainter>(_fonts);
    _sprites = std::make_unique<SpritePainter>(*_text);
}

// Needs a current GL context. On failure `_backend` is false, which turns Draw into a no-op and
// tells the destructor that there is no backend to shut down.
bool WidgetDrawer::Init(std::string* error) {
    Prepare();
    ImGui::SetCurrentContext(_context);
    // The backend below bakes a stand-in atlas through ImGui's allocator: no builder meanwhile.
    _fonts.FinishBuild();
    ImGuiIO& io = ImGui::GetIO();
#ifdef __EMSCRIPTEN__
    // WebGL 2 takes GLSL ES 3.00, while desktop GL 3.3 core takes GLSL 3.30.
    _backend = ImGui_ImplOpenGL3_Init("#version 300 es");
#else
    _backend = ImGui_ImplOpenGL3_Init("#version 330 core");
#endif
    if (!_backend) {
        if (error) *error = "the ImGui OpenGL backend did not start";
        return false;
    }
    // The backend bakes the atlas it finds into an RGBA texture of its own (tens of megabytes
    // for ours): let it make its shaders on a stand-in atlas, then hand it ours, baked once.
    ImFontAtlas* atlas = io.Fonts;
    {
        // Lives in this inner block so that it is destroyed only after `io.Fonts` points back at
        // the real atlas.
        ImFontAtlas standIn;
        io.Fonts = &standIn;
        // Left to the backend's first NewFrame, this would run with the full atlas in place. The
        // small texture it makes here is dropped on the next line, and the shaders stay.
        const bool made = ImGui_ImplOpenGL3_CreateDeviceObjects();
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        // Restored before the result is looked at, so the failure path does not leave the context
        // pointing at a dead atlas either.
        io.Fonts = atlas;
        if (!made) {
            if (error) *error = "the ImGui OpenGL backend could not make its shaders";
            ImGui_ImplOpenGL3_Shutdown();
            _backend = false;
            return false;
        }
    }
    if (!_fonts.Upload(error)) {
        ImGui_ImplOpenGL3_Shutdown();
        // Cleared along with the shutdown so that the destructor does not shut the backend down a
        // second time.
        _backend = false;
        return false;
    }
    return true;
}

// Runs one whole ImGui frame, from NewFrame to the GL draw calls. Widgets are laid out in units of
// `screenSize`, and `framebufferSize` only sets the scale to real pixels.
void WidgetDrawer::Draw(const platform::Engine& engine, const CameraView& view, glm::vec2 screenSize,
                        glm::ivec2 framebufferSize, float deltaSeconds) {
    if (!_backend) return;
    ImGui::SetCurrentContext(_context);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(screenSize.x, screenSize.y);
    // A screen 540 wide on a framebuffer 1080 wide gives a scale of 2. A screen without extent
    // gets 1 instead of a division by zero.
    io.DisplayFramebufferScale = ImVec2(screenSize.x > 0 ? framebufferSize.x / screenSize.x : 1.0f,
                                        screenSize.y > 0 ? framebufferSize.y / screenSize.y : 1.0f);
    // ImGui asserts that time moves forward between frames, so a zero or negative step is replaced
    // by a sixtieth of a second.
    io.DeltaTime = deltaSeconds > 0.0f ? deltaSeconds : 1.0f / 60.0f;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    // These results describe one frame and are refilled by DrawElement, so they can be read until
    // the next call.
    _drawn = 0;
    _overflows.clear();
    _drawnTexts.clear();
    // Taken once per frame; DrawElement blinks the input caret by it.
    _time = engine.time().unscaledTime;
    // The background list lies below the foreground list used next, so the replay marks cover the
    // UI.
    DrawScene(engine, view, *ImGui::GetBackgroundDrawList());
    if (_replayFinger || !_replayCaption.empty()) {
        ImDrawList& top = *ImGui::GetForegroundDrawList();
        if (_replayFinger) {
            const ImVec2 at(_replayFinger->x, _replayFinger->y);
            top.AddCircleFilled(at, 14.0f, IM_COL32(255, 80, 60, 150));
            top.AddCircle(at, 14.0f, IM_COL32(255, 255, 255, 220), 0, 2.0f);
        }
        if (!_replayCaption.empty()) {
            top.AddRectFilled(ImVec2(0, 0), ImVec2(screenSize.x, 26.0f), IM_COL32(0, 0, 0, 140));
            top.AddText(ImVec2(8.0f, 5.0f), IM_COL32(255, 255, 255, 255), _replayCaption.c_str());
        }
        // Finger and caption last for one frame: whoever shows them has to set them again before
        // the next Draw.
        _replayFinger.reset();
        _replayCaption.clear();
    }
    ImGui::Render();
    // The depth callbacks queued by DrawScene run in here, so `_worldDepths` must not change
    // before this call.
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

// Repeats the fit that DrawElement makes, but in canvas units and without drawing, so no frame is
// needed. Glyph widths exist once the fonts are baked, which Init waits for.
std::vector<TextOverflow> WidgetDrawer::FindTextOverflows(const platform::Engine& engine) const {
    std::vector<TextOverflow> out;
    if (!_context || !_text) return out;
    ImGui::SetCurrentContext(_context);
    const float textScale = engine.accessibility().TextScale();
    for (const platform::Text* text : engine.FindObjectsOfType<platform::Text>(true)) {
        const auto* r = text->gameObject().GetComponent<platform::RectTransform>();
        if (!r) continue;
        const std::string shown = text->DisplayText();
        if (shown.empty()) continue;
        // Canvas units are reference pixels: the measure of the 540×960 screen.
        const platform::Canvas* root = r->rootCanvas();
        // Billboards in the world take no text scale here, matching the Placement that DrawScene
        // gives them.
        const bool grownWhole =
            root && root->renderMode == platform::RenderMode::WorldSpace && root->billboard;
        TextStyle style;
        // With a font size of 28, a canvas scale of 1 and a text scale of 1.5, the fit starts at
        // 42, passes 28 exactly and gives up below 14.
        style.pixelSize = text->fontSize * r->CanvasScale().x * (grownWhole ? 1.0f : textScale);
        style.ownPixelSize = text->fontSize * r->CanvasScale().x;
        style.bold = text->bold;
        style.wrap = text->wrap;
        const glm::vec2 box = r->CanvasRect().size;
        if (!_text->FitInBox(shown, box, style).fits) out.push_back({PathOf(text->gameObject()), shown, box});
    }
    return out;
}

namespace {

// The window depth of the canvas's corner nearest the camera: the whole canvas is drawn at it, so
// the scene behind the canvas never cuts into it and anything nearer than all of it hides it.
float WorldCanvasNearestDepth(const platform::Canvas& canvas, const CameraView& view) {
    const UiRect area = canvas.CanvasArea();
    // Starts at the far end of the depth range, which is also what remains if no corner lies in
    // front of the camera.
    float nearest = 1.0f;
    for (glm::vec2 corner : {area.min, area.min + glm::vec2(area.size.x, 0.0f),
                             area.min + glm::vec2(0.0f, area.size.y), area.max()}) {
        const glm::vec4 clip =
            view.viewProjection * glm::vec4(canvas.CanvasToWorld(corner, view.rotation), 1.0f);
        // A corner at or behind the camera has no meaningful depth: dividing by its w would fail
        // or flip the sign.
        if (clip.w <= 0.0f) continue;
        // Turns normalised depth from -1..1 into window depth from 0..1, so 0.9 becomes 0.95.
        nearest = std::min(nearest, 0.5f * clip.z / clip.w + 0.5f);
    }
    // The small step towards the camera lets a canvas lying flush on a surface win against that
    // surface.
    return std::clamp(nearest - 1e-5f, 0.0f, 1.0f);
}

// ImGui draws flat at depth 0.5 of the depth range; squeezing the range to one value puts the
// canvas's triangles at that depth, tested against the scene's depth buffer without writing it.
void SetWorldCanvasDepthRange(float lo, float hi) {
#ifdef __EMSCRIPTEN__
    // OpenGL ES has the float version of this call alone.
    glDepthRangef(lo, hi);
#else
    glDepthRange(lo, hi);
#endif
}

// Runs when the backend replays the draw list, long after AddCallback was called. The user data
// then points at this canvas's entry in `_worldDepths`.
void BeginWorldCanvasDepthTest(const ImDrawList*, const ImDrawCmd* cmd) {
    const float depth = *static_cast<const float*>(cmd->UserCallbackData);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // The canvas is tested against the scene but leaves no depth behind, so overlapping elements
    // of one canvas do not depend on depth and later canvases are not hidden by it.
    glDepthMask(GL_FALSE);
    SetWorldCanvasDepthRange(depth, depth);
}

// Puts back what the rest of the UI expects, which is drawn without a depth test. The mask must be
// on again because clearing the depth buffer obeys it.
void EndWorldCanvasDepthTest(const ImDrawList*, const ImDrawCmd*) {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    SetWorldCanvasDepthRange(0.0f, 1.0f);
}

}  // namespace

// Places each element in pixels, lets DrawElement emit its vertices, then bends or turns them into
// place. Later entries cover earlier ones, so the order of the loops is the order of layers.
void WidgetDrawer::DrawScene(const platform::Engine& engine, const CameraView& view, ImDrawList& list) {
    _openLists.clear();
    const float textScale = engine.accessibility().TextScale();

    // World canvases: far ones first so near labels cover them.
    std::vector<platform::Canvas*> world = platform::Canvas::WorldCanvases(engine);
    // Sorted by straight distance from the camera to the canvas's origin, greatest first.
    std::sort(world.begin(), world.end(), [&](platform::Canvas* a, platform::Canvas* b) {
        return glm::length(a->transform().Position() - view.position) >
               glm::length(b->transform().Position() - view.position);
    });
    _worldDepths.clear();
    // One entry per canvas at most, so this reserve rules out a reallocation that would leave the
    // queued pointers dangling.
    _worldDepths.reserve(world.size());  // the callbacks keep pointers into it until the frame is drawn
    for (platform::Canvas* canvas : world) {
        // Judged by the canvas's origin: one at or behind the near plane is skipped whole.
        if (glm::dot(canvas->transform().Position() - view.position, view.forward) <= view.nearPlane)
            continue;
        // A canvas that lies in the world (a marker on the deck) is hidden by what stands in front
        // of it; billboards are labels and stay readable over everything.
        const bool depthTested = !canvas->billboard;
        if (depthTested) {
            // Stored before the callback is queued, because the callback takes the address of this
            // very entry.
            _worldDepths.push_back(WorldCanvasNearestDepth(*canvas, view));
            list.AddCallback(BeginWorldCanvasDepthTest, &_worldDepths.back());
        }
        for (platform::RectTransform* r : canvas->ElementsInDrawOrder()) {
            UiRect c = r->CanvasRect();
            // An empty rect would divide by zero below, both in the scale and in the mapping.
            if (c.size.x <= 0.0f || c.size.y <= 0.0f) continue;
            // Three projected corners give the element's origin and its two edges on screen. That
            // describes a parallelogram, so perspective narrowing within a single element is not
            // reproduced.
            auto p0 = view.WorldToScreen(canvas->CanvasToWorld(c.min, view.rotation));
            auto px =
                view.WorldToScreen(canvas->CanvasToWorld(c.min + glm::vec2(c.size.x, 0), view.rotation));
            auto py =
                view.WorldToScreen(canvas->CanvasToWorld(c.min + glm::vec2(0, c.size.y), view.rotation));
            if (!p0 || !px || !py) continue;
            glm::vec2 ax = *px - *p0, ay = *py - *p0;
            // A rect 200 units wide that spans 100 pixels gives 0.5.
            float k = glm::length(ax) / c.size.x;  // pixels per canvas unit along the rect's width
            if (k < 1e-3f) continue;
            // Drawn upright at the first corner for now. Clipping is off because a clip rect is
            // axis-aligned and would not follow the vertices when they are mapped.
            Placement at{
                {*p0, c.size * k}, r->ScreenScale() * k, false, canvas->billboard ? 1.0f : textScale};
            const int first = list.VtxBuffer.Size;
            list.PushClipRect(ImVec2(-1e5f, -1e5f), ImVec2(1e5f, 1e5f));  // no line culling while unmapped
            DrawElement(list, *r, at);
            list.PopClipRect();
            const glm::vec2 origin = *p0, size = at.rect.size;
            // Turns a point into fractions of the upright rect and walks the same fractions along
            // the projected edges: the middle, (0.5, 0.5), lands at the origin plus half of each
            // edge.
            MapVertices(list, first, [&](glm::vec2 p) {
                glm::vec2 t = (p - origin) / size;
                return origin + ax * t.x + ay * t.y;
            });
        }
        // Queued even when the elements were all skipped, so that each begin has its end and the
        // depth state does not leak into the next canvas.
        if (depthTested) list.AddCallback(EndWorldCanvasDepthTest, nullptr);
    }

    for (platform::Canvas* canvas : platform::Canvas::ScreenCanvasesInDrawOrder(engine)) {
        for (platform::RectTransform* r : canvas->ElementsInDrawOrder()) {
            Placement at{r->ScreenRect(), r->ScreenScale(), true, textScale};
            std::optional<UiRect> clip = r->ScreenClipRect();
            // The last argument intersects with the clip rect already in force, so the element's
            // clip can narrow it but not widen it.
            if (clip) list.PushClipRect(V(clip->min), V(clip->max()), true);
            const int first = list.VtxBuffer.Size;
            DrawElement(list, *r, at);
            // The matrix holds a 2D transform in homogeneous form, hence the 1 as third component.
            // It moves the vertices, while the clip rect stays upright; an identity is skipped to
            // save the walk.
            if (const glm::mat3 turn = r->ScreenTurn(); turn != glm::mat3(1.0f)) {
                MapVertices(list, first, [&](glm::vec2 p) { return glm::vec2(turn * glm::vec3(p, 1.0f)); });
            }
            if (clip) list.PopClipRect();
        }
    }

    for (const platform::FloatingJoystick* stick : engine.FindObjectsOfType<platform::FloatingJoystick>()) {
        if (!stick->enabled() || !stick->visible()) continue;
        const float r = stick->ScreenRadius();
        const ImVec2 base = V(stick->BaseScreenPosition()), knob = V(stick->KnobScreenPosition());
        list.AddCircleFilled(base, r, IM_COL32(20, 30, 40, 60), 48);
        // The rim grows with the stick but keeps at least 2 pixels: a radius of 60 gives 3.6, a
        // radius of 20 gives 2.
        list.AddCircle(base, r, IM_COL32(255, 255, 255, 150), 48, std::max(2.0f, r * 0.06f));
        list.AddCircleFilled(knob, r * 0.42f, IM_COL32(255, 255, 255, 200), 32);
        list.AddCircle(knob, r * 0.42f, IM_COL32(30, 40, 50, 90), 32, 2.0f);
        ++_drawn;
    }

    // Deferred to here because a list drawn along with its dropdown would be covered by elements
    // that come later.
    for (const platform::Dropdown* dropdown : _openLists) DrawOpenList(list, *dropdown);
}

// An object may carry several widgets, and each block below is tested on its own. Images come
// first so that a text, field or dropdown on the same object lies over its background.
void WidgetDrawer::DrawElement(ImDrawList& list, const platform::RectTransform& r, const Placement& at) {
    const platform::GameObject& object = r.gameObject();
    const float scale = at.unitPixels;

    if (const auto* image = object.GetComponent<platform::Image>(); image && image->enabled()) {
        const platform::Sprite* sprite = image->LoadedSprite();
        UiRect rect = at.rect;
        if (sprite && image->preserveAspect) {
            // Procedural sprites are square: fit one in the rect.
            float side = std::min(rect.size.x, rect.size.y);
            // A rect of 100 by 40 gives a square of 40 around the same centre.
            rect = {rect.center() - glm::vec2(0.5f * side), glm::vec2(side)};
        }
        const glm::vec4 color = image->DrawColor();
        const float corner = image->cornerRadius * scale;
        switch (image->fillMethod) {
            case platform::FillMethod::None:
                _sprites->Draw(list, sprite, rect, color, corner);
                break;
            case platform::FillMethod::Horizontal:
            case platform::FillMethod::Vertical: {
                UiRect part = image->FilledRect(rect);
                if (part.size.x <= 0.0f || part.size.y <= 0.0f) break;
                // A clip rect can cut the sprite only where vertices stay put. In a world canvas
                // they are mapped afterwards, so the filled part is drawn there as a rect of its
                // own.
                if (at.clip && sprite) {
                    // Cut, not squeezed: the whole sprite, shown through the filled part.
                    list.PushClipRect(V(part.min), V(part.max()), true);
                    _sprites->Draw(list, sprite, rect, color, corner);
                    list.PopClipRect();
                } else {
                    // The corner is held to half the shorter side, since a nearly empty bar is
                    // narrower than its full radius.
                    _sprites->Draw(list, sprite, part, color,
                                   std::min(corner, 0.5f * std::min(part.size.x, part.size.y)));
                }
                break;
            }
            case platform::FillMethod::Radial360: {
                auto fill = image->Radial();
                _sprites->DrawRadial(list, sprite, rect, color, fill.startRadians, fill.sweepRadians);
                break;
            }
        }
        ++_drawn;
    }

    if (const auto* text = object.GetComponent<platform::Text>();
        text && text->enabled() && !text->text.empty()) {
        TextStyle style;
        style.pixelSize = text->fontSize * scale * at.textScale;
        // Leaves out the player's text scale, so that the fit can come back to the size the text
        // has without it.
        style.ownPixelSize = text->fontSize * scale;
        style.bold = text->bold;
        style.wrap = text->wrap;
        style.horizontal = text->horizontalAlign;
        style.vertical = text->verticalAlign;
        style.color = text->DrawColor();
        style.effect = text->effect;
        style.effectColor = text->effectColor;
        // At least one pixel, or the effect would vanish behind the glyphs on a small screen.
        style.effectPixels = std::max(1.0f, text->effectDistance * scale);
        const std::string shown = text->DisplayText();
        // Shrink rather than clip: a longer translation still shows whole.
        const TextPainter::Fit fit = _text->FitInBox(shown, at.rect.size, style);
        style.pixelSize = fit.pixelSize;
        // A text that overflows is still drawn at the smallest size; this only records it.
        if (!fit.fits) _overflows.push_back({PathOf(object), shown, at.rect.size});
        // Holds a pointer to the component, so an entry is of use only while that component lives.
        if (_recordTexts) _drawnTexts.push_back({text, at.rect, fit.pixelSize, at.clip});
        _text->Draw(list, shown, at.rect.min, at.rect.max(), style);
        ++_drawn;
    }

    if (const auto* field = object.GetComponent<platform::InputField>(); field && field->enabled()) {
        // Field and dropdown colours are plain values, so the group's fade is applied to them
        // here.
        const float alpha = platform::CanvasGroup::EffectiveAlpha(object);
        TextStyle style;
        style.pixelSize = field->fontSize * scale * at.textScale;
        // A single line, too long for its field or not, is kept whole and cut by the clip rect
        // below.
        style.wrap = false;
        style.horizontal = field->horizontalAlign;
        style.color =
            WithAlpha(field->ShowingPlaceholder() ? field->placeholderColor : field->textColor, alpha);
        const glm::vec2 pad{0.35f * style.pixelSize, 0.0f};
        const glm::vec2 lo = at.rect.min + pad, hi = at.rect.max() - pad;
        if (at.clip) list.PushClipRect(V(at.rect.min), V(at.rect.max()), true);
        // A placeholder goes through the translator, but what the player typed is shown untouched.
        const std::string shown =
            field->ShowingPlaceholder() ? Shown(object, field->DisplayText()) : field->DisplayText();
        glm::vec2 caret = _text->Draw(list, shown, lo, hi, style);
        // Shown for the first 0.6 of each second. An empty field has a caret too, because LayOut
        // gives an empty text one empty line.
        if (field->isFocused() && std::fmod(_time, 1.0) < 0.6) {
            const float h = style.pixelSize;
            list.AddLine(V({caret.x + 1.0f, caret.y}), V({caret.x + 1.0f, caret.y + h}),
                         SpritePainter::Pack(WithAlpha(field->textColor, alpha)), std::max(1.5f, 0.08f * h));
        }
        if (at.clip) list.PopClipRect();
        ++_drawn;
    }

    if (const auto* dropdown = object.GetComponent<platform::Dropdown>(); dropdown && dropdown->enabled()) {
        const float alpha = platform::CanvasGroup::EffectiveAlpha(object);
        TextStyle style;
        style.pixelSize = dropdown->fontSize * scale * at.textScale;
        style.wrap = false;
        style.horizontal = platform::HorizontalAlign::Left;
        style.color = WithAlpha(dropdown->textColor, alpha);
        const float arrow = 0.5f * style.pixelSize;
        const glm::vec2 lo = at.rect.min + glm::vec2(0.4f * style.pixelSize, 0.0f);
        // Leaves room for the arrow: at 20 px the text ends 22 px before the right edge, while the
        // arrow takes the span from 8 to 18 px.
        const glm::vec2 hi = at.rect.max() - glm::vec2(0.6f * style.pixelSize + arrow, 0.0f);
        _text->Draw(list, Shown(object, dropdown->CaptionText()), lo, hi, style);
        const glm::vec2 tip{at.rect.max().x - 0.4f * style.pixelSize - 0.5f * arrow,
                            at.rect.center().y + 0.3f * arrow};
        const ImU32 col = SpritePainter::Pack(style.color);
        // Y grows downwards, so subtracting from it puts the point on top: the arrow points up
        // while open and down while closed.
        if (dropdown->isOpen())
            list.AddTriangleFilled(V(tip + glm::vec2(-0.5f * arrow, 0.0f)),
                                   V(tip + glm::vec2(0.5f * arrow, 0.0f)),
                                   V(tip + glm::vec2(0.0f, -0.6f * arrow)), col);
        else
            list.AddTriangleFilled(V(tip + glm::vec2(-0.5f * arrow, -0.6f * arrow)),
                                   V(tip + glm::vec2(0.5f * arrow, -0.6f * arrow)), V(tip), col);
        // The list is placed in screen pixels, so dropdowns on world canvases, whose Placement has
        // `clip` off, are not queued.
        if (dropdown->isOpen() && at.clip) _openLists.push_back(dropdown);
        ++_drawn;
    }

    // Once a fill or handle rect is assigned, those objects are drawn as elements of their own and
    // nothing is added here.
    if (const auto* slider = object.GetComponent<platform::Slider>();
        slider && slider->enabled() && !slider->fillRect && !slider->handleRect) {
        DrawBareSlider(list, *slider, at);
    }
}

void WidgetDrawer::DrawBareSlider(ImDrawList& list, const platform::Slider& slider, const Placement& at) {
    // A slider without fill and handle images draws its own bar and knob.
    const float alpha = platform::CanvasGroup::EffectiveAlpha(slider.gameObject());
    const UiRect& rect = at.rect;
    const bool vertical = slider.direction == platform::SliderDirection::BottomToTop ||
                          slider.direction == platform::SliderDirection::TopToBottom;
    // The side across the direction of travel; the rounding and the knob are sized from it.
    const float thickness = vertical ? rect.size.x : rect.size.y;
    const float t = slider.NormalizedValue();
    UiRect fill = rect;
    switch (slider.direction) {
        case platform::SliderDirection::LeftToRight:
            fill.size.x *= t;
            break;
        case platform::SliderDirection::RightToLeft:
            fill.size.x *= t;
            // The fill is anchored at the right, so its left edge moves instead of its right one.
            fill.min.x = rect.max().x - fill.size.x;
            break;
        case platform::SliderDirection::BottomToTop:
            fill.size.y *= t;
            // Screen y grows downwards, so filling from the bottom moves the top edge: a bar from
            // y 100 with height 80 at 0.25 gives a fill 20 high that starts at 160.
            fill.min.y = rect.max().y - fill.size.y;
            break;
        case platform::SliderDirection::TopToBottom:
            fill.size.y *= t;
            break;
    }
    const float round = 0.5f * thickness;
    list.AddRectFilled(V(rect.min), V(rect.max()), SpritePainter::Pack({0.1f, 0.12f, 0.16f, 0.55f * alpha}),
                       round);
    // Slivers up to half a pixel are skipped, so an empty slider shows the bare track.
    if (fill.size.x > 0.5f && fill.size.y > 0.5f)
        list.AddRectFilled(V(fill.min), V(fill.max()), SpritePainter::Pack({0.35f, 0.82f, 0.45f, alpha}),
                           round);
    if (slider.interactable) {
        // The knob sits on the end of the fill that moves with the value, which depends on the
        // direction, and is centred across the bar.
        glm::vec2 knob =
            vertical ? glm::vec2(rect.center().x, slider.direction == platform::SliderDirection::BottomToTop
                                                      ? fill.min.y
                                                      : fill.max().y)
                     : glm::vec2(slider.direction == platform::SliderDirection::LeftToRight ? fill.max().x
                                                                                            : fill.min.x,
                                 rect.center().y);
        list.AddCircleFilled(V(knob), 0.75f * thickness, SpritePainter::Pack({1.0f, 1.0f, 1.0f, alpha}));
    }
    ++_drawn;
}

// Takes its rects from the dropdown in screen pixels, since the Placement of the element is gone
// by the time the lists are drawn.
void WidgetDrawer::DrawOpenList(ImDrawList& list, const platform::Dropdown& dropdown) {
    const UiRect box = dropdown.ListScreenRect();
    const float scale = dropdown.rectTransform().ScreenScale();
    const float round = 8.0f * scale;
    // A translucent copy shifted down by 4 units is drawn first and shows as a shadow below the
    // list.
    list.AddRectFilled(V(box.min + glm::vec2(0.0f, 4.0f * scale)),
                       V(box.max() + glm::vec2(0.0f, 4.0f * scale)), IM_COL32(0, 0, 0, 70), round);
    list.AddRectFilled(V(box.min), V(box.max()), SpritePainter::Pack(dropdown.listColor), round);
    TextStyle style;
    style.pixelSize = dropdown.fontSize * scale;
    style.wrap = false;
    style.horizontal = platform::HorizontalAlign::Left;
    style.color = dropdown.textColor;
    for (int i = 0; i < static_cast<int>(dropdown.options.size()); ++i) {
        UiRect option = dropdown.OptionScreenRect(i);
        // Tints the row of the current value before its text is drawn, so the text stays on top.
        if (i == dropdown.value())
            list.AddRectFilled(V(option.min), V(option.max()), IM_COL32(60, 150, 220, 60), round);
        // The line runs along the top edge of a row, so the first row has none and n rows get n -
        // 1 separators.
        if (i > 0)
            list.AddLine(V(option.min), V({option.max().x, option.min.y}), IM_COL32(0, 0, 0, 30), 1.0f);
        _text->Draw(list, dropdown.options[static_cast<std::size_t>(i)],
                    option.min + glm::vec2(0.5f * style.pixelSize, 0),
                    option.max() - glm::vec2(0.5f * style.pixelSize, 0), style);
    }
    ++_drawn;
}

}  // namespace driftwood::render
