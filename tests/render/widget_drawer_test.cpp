// WidgetDrawer: widgets drawn over a real frame land where their rects say, in their colours.
#include "render/widget_drawer.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/rendering/camera.hpp"
#include "platform/rendering/mesh_renderer.hpp"
#include "platform/resources/resources.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/dropdown.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/floating_joystick.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/text.hpp"
#include "render/display.hpp"
#include "render/renderer.hpp"
#include "render/screenshot.hpp"

namespace driftwood::render {
namespace {

using platform::RectTransform;

// Draws widgets over a rendered frame in a hidden window and reads pixels back to see where they
// landed. SetUp gives each test a camera, an event system and a screen canvas; Rect and ImageAt
// add widgets in pixels from the top left, and Frame ticks, renders, draws and captures. The scene
// starts with no meshes, so a pixel of the background colour means that nothing was drawn there.
// Tests compare single pixels with Near or count them over an area with Count.
class WidgetDrawerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        window = testing::OpenTestWindow(&error);
        if (!window) GTEST_SKIP() << "no window can be opened here: " << error;
        ASSERT_TRUE(renderer.Init(&error)) << error;
        ASSERT_TRUE(widgets.Init(&error)) << error;
        engine.CreateObject("EventSystem").AddComponent<platform::EventSystem>();
        auto& cam = engine.CreateObject("Camera");
        auto& camera = cam.AddComponent<platform::Camera>();
        // A known clear colour is what lets the tests tell an empty spot from a drawn one.
        camera.clearColor = background;
        cam.transform().SetPosition({0, 9, -9});
        cam.transform().LookAt({0, 0, 0});
        canvas = &engine.CreateObject("Hud").AddComponent<platform::Canvas>();
    }

    RectTransform& Rect(platform::GameObject& parent, const char* name, glm::vec2 topLeft, glm::vec2 size) {
        auto& o = engine.CreateObject(name, &parent.transform());
        auto& r = RectTransform::Ensure(o);
        // The position is relative to the parent: a title at {20, 20} in a panel at {20, 20}
        // starts at screen pixel {40, 40}. A size of {460, 60} then takes it to {500, 100}.
        r.Place({0, 0}, topLeft, size);
        return r;
    }
    platform::Image& ImageAt(glm::vec2 topLeft, glm::vec2 size, glm::vec4 color, const char* name = "Image") {
        auto& img =
            Rect(canvas->gameObject(), name, topLeft, size).gameObject().AddComponent<platform::Image>();
        img.color = color;
        return img;
    }

    Screenshot Frame() {
        // The tick comes first so that widgets and input changes made since the last frame are
        // taken in before drawing. Widgets are drawn after the scene with the same view, and the
        // capture comes last to hold both.
        engine.Tick(1.0 / 60.0);
        const glm::vec2 screen = glm::vec2(window->size());
        renderer.Render(engine, screen, window->drawableSize());
        widgets.Draw(engine, renderer.view(), screen, window->drawableSize(), 1.0f / 60.0f);
        return Screenshot::Capture(window->drawableSize());
    }
    static glm::vec3 At(const Screenshot& s, glm::vec2 p) {
        // Coordinates are cut to whole pixels, and the 0 to 255 channels are scaled to 0 to 1 to
        // compare with widget colours.
        return glm::vec3(s.Pixel(static_cast<int>(p.x), static_cast<int>(p.y))) / 255.0f;
    }
    static bool Near(glm::vec3 a, glm::vec3 b, float tolerance = 0.06f) {
        // Each channel must be within the tolerance on its own; the default 0.06 is about 15 steps
        // of 255.
        return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(tolerance)));
    }
    // Pixels in a rect close to a colour.
    static int Count(const Screenshot& s, glm::vec2 lo, glm::vec2 hi, glm::vec3 color,
                     float tolerance = 0.12f) {
        int n = 0;
        // The upper bounds are left out, so {0, 0} to {540, 960} covers the test window exactly.
        for (int y = static_cast<int>(lo.y); y < static_cast<int>(hi.y); ++y)
            for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x)
                if (Near(glm::vec3(s.Pixel(x, y)) / 255.0f, color, tolerance)) ++n;
        return n;
    }

    // Declared first and so destroyed last, after the renderer and the drawer that work in its GL
    // context.
    std::unique_ptr<Window> window;
    Renderer renderer;
    WidgetDrawer widgets;
    platform::Engine engine;
    platform::Canvas* canvas = nullptr;
    const glm::vec4 background{0.30f, 0.30f, 0.34f, 1.0f};
};

TEST_F(WidgetDrawerTest, PanelsTextGaugesAndControlsAreDrawnInTheirRects) {
    const glm::vec3 navy{0.10f, 0.20f, 0.50f};
    auto& panel = ImageAt({20, 20}, {500, 160}, glm::vec4(navy, 1.0f), "Panel");
    panel.cornerRadius = 24.0f;
    auto& title =
        Rect(panel.gameObject(), "Title", {20, 20}, {460, 60}).gameObject().AddComponent<platform::Text>();
    title.text = "Gold 1234";
    title.fontSize = 44.0f;
    title.bold = true;

    // A quarter of a radial gauge from the top, clockwise: the top-right quadrant.
    auto& gauge = ImageAt({40, 220}, {200, 200}, {0.2f, 0.8f, 0.3f, 1.0f}, "Gauge");
    gauge.fillMethod = platform::FillMethod::Radial360;
    gauge.fillOrigin = 2;
    gauge.SetFillAmount(0.25f);
    // Half a bar from the left.
    auto& bar = ImageAt({40, 460}, {400, 40}, {1.0f, 0.55f, 0.1f, 1.0f}, "Bar");
    bar.fillMethod = platform::FillMethod::Horizontal;
    bar.SetFillAmount(0.5f);

    engine.resources().RegisterSprite({"Gold", "icon:coin", {0.98f, 0.80f, 0.15f, 1.0f}, ""});
    // White leaves the sprite's own gold as it is, which the pixel check near the coin's centre
    // relies on.
    auto& coin = ImageAt({300, 220}, {120, 120}, glm::vec4(1.0f), "Coin");
    coin.sprite = "Gold";

    auto& fieldRect = Rect(canvas->gameObject(), "Name", {40, 540}, {300, 64});
    fieldRect.gameObject().AddComponent<platform::Image>().color = {1, 1, 1, 1};
    auto& field = fieldRect.gameObject().AddComponent<platform::InputField>();
    field.SetText("Sailor");

    auto& dropRect = Rect(canvas->gameObject(), "Language", {40, 640}, {300, 64});
    dropRect.gameObject().AddComponent<platform::Image>().color = {0.9f, 0.9f, 0.9f, 1};
    auto& dropdown = dropRect.gameObject().AddComponent<platform::Dropdown>();
    dropdown.AddOptions({"English", "Türkçe", "Русский"});
    dropdown.listColor = {1, 1, 1, 1};

    // Taken with the list still closed, to show later that the spot it covers was empty before.
    Screenshot before = Frame();
    dropdown.Show();
    Screenshot shot = Frame();
    if (const char* dir = std::getenv("DRIFTWOOD_RENDER_SHOTS"))
        shot.WritePng((std::filesystem::path(dir) / "widgets.png").string());

    EXPECT_TRUE(Near(At(shot, {60, 150}), navy));
    // With a radius of 24 the corner's arc is centred on {44, 44}. {21, 21} lies about 32 pixels
    // from there, outside the arc.
    EXPECT_TRUE(Near(At(shot, {21, 21}), glm::vec3(background)));        // rounded corner left open
    EXPECT_GT(Count(shot, {40, 40}, {500, 100}, glm::vec3(1.0f)), 300);  // white glyphs in the title

    // The gauge spans {40, 220} to {240, 420}, so its centre is {140, 320}. The three points lie
    // 50 pixels off it both ways, one in each of three quadrants, and only the top right one is
    // filled.
    EXPECT_TRUE(Near(At(shot, {190, 270}), {0.2f, 0.8f, 0.3f}));    // top right of the gauge
    EXPECT_TRUE(Near(At(shot, {90, 370}), glm::vec3(background)));  // bottom left stays empty
    EXPECT_TRUE(Near(At(shot, {90, 270}), glm::vec3(background)));  // top left too

    // The bar runs from x 40 to 440 and is half full, so the colour ends at 240: 100 is inside and
    // 380 is past it.
    EXPECT_TRUE(Near(At(shot, {100, 480}), {1.0f, 0.55f, 0.1f}));
    EXPECT_TRUE(Near(At(shot, {380, 480}), glm::vec3(background)));

    glm::vec3 gold = At(shot, {360, 285});
    EXPECT_GT(gold.r, 0.7f);
    EXPECT_GT(gold.g, 0.55f);
    EXPECT_LT(gold.b, 0.4f);

    // The field's dark text on white.
    EXPECT_GT(Count(shot, {40, 540}, {340, 604}, {0.1f, 0.1f, 0.1f}, 0.2f), 100);

    // The open list lies below the dropdown, over what was there before.
    platform::UiRect list = dropdown.ListScreenRect();
    // Fatal, because the point below is taken from this rect and says nothing if the list has not
    // opened to a fair height.
    ASSERT_GT(list.size.y, 150.0f);
    glm::vec2 inList = list.min + glm::vec2(list.size.x - 10.0f, 10.0f);
    EXPECT_TRUE(Near(At(before, inList), glm::vec3(background)));
    EXPECT_FALSE(Near(At(shot, inList), glm::vec3(background)));
}

TEST_F(WidgetDrawerTest, CanvasGroupAlphaFadesAndDisabledImagesVanish) {
    const glm::vec3 red{0.9f, 0.1f, 0.1f};
    auto& a = ImageAt({40, 40}, {100, 100}, glm::vec4(red, 1.0f), "A");
    auto& b = ImageAt({200, 40}, {100, 100}, glm::vec4(red, 1.0f), "B");
    auto& group = a.gameObject().AddComponent<platform::CanvasGroup>();
    group.alpha = 0.5f;
    b.SetEnabled(false);
    Screenshot shot = Frame();
    // Half of each: red 0.60, green 0.20 and blue 0.22, from a background of 0.30, 0.30, 0.34 and
    // a widget of 0.9, 0.1, 0.1.
    EXPECT_TRUE(Near(At(shot, {90, 90}), glm::mix(glm::vec3(background), red, 0.5f)));
    EXPECT_TRUE(Near(At(shot, {250, 90}), glm::vec3(background)));
    // With the whole canvas off, the half-faded image must go as well.
    canvas->SetEnabled(false);
    shot = Frame();
    EXPECT_TRUE(Near(At(shot, {90, 90}), glm::vec3(background)));
}

TEST_F(WidgetDrawerTest, ScrollViewsClipTheirContentAndTurnedWidgetsTurn) {
    const glm::vec3 teal{0.1f, 0.7f, 0.6f};
    auto& viewport = Rect(canvas->gameObject(), "Viewport", {100, 100}, {200, 200});
    viewport.gameObject().AddComponent<platform::ScrollRect>();
    // The row reaches from 50 to 450 on both axes, well past the viewport's 100 to 300. Without
    // clipping, the three points checked outside the viewport would be teal.
    auto& content = Rect(viewport.gameObject(), "Row", {-50, -50}, {400, 400}).gameObject();
    content.AddComponent<platform::Image>().color = glm::vec4(teal, 1.0f);

    // A tall thin bar turned a quarter turn about its centre lies across instead.
    auto& bar = Rect(canvas->gameObject(), "Bar", {400, 500}, {20, 200});
    // The pivot moves to the middle, so the anchored position now names the bar's centre. {410,
    // 600} keeps the upright bar at x 400 to 420 and y 500 to 700, and the turn goes about that
    // point.
    bar.pivot = {0.5f, 0.5f};
    bar.SetAnchoredPosition({410, 600});
    bar.gameObject().AddComponent<platform::Image>().color = {1, 1, 1, 1};
    bar.transform().SetLocalEulerDegrees({0, 0, 90});
    // A tip at the bar's top end goes round with it, to the right of the pivot (an arrow's head
    // on its disc's rim must point where the disc does).
    const glm::vec3 red{0.9f, 0.1f, 0.1f};
    auto& tip = Rect(bar.gameObject(), "Tip", {0, 0}, {20, 10});
    // Places the tip again, this time anchored to the middle of the bar's top edge, so that it is
    // at the end that swings round.
    tip.Place({0.5f, 0.0f}, {0, 0}, {20, 10});
    tip.gameObject().AddComponent<platform::Image>().color = glm::vec4(red, 1.0f);

    Screenshot shot = Frame();
    EXPECT_TRUE(Near(At(shot, {110, 110}), teal));
    EXPECT_TRUE(Near(At(shot, {290, 290}), teal));
    EXPECT_TRUE(Near(At(shot, {90, 150}), glm::vec3(background)));   // left of the viewport
    EXPECT_TRUE(Near(At(shot, {310, 150}), glm::vec3(background)));  // right of it
    EXPECT_TRUE(Near(At(shot, {200, 320}), glm::vec3(background)));  // below it

    // Turned, the bar covers x 310 to 510 and y 590 to 610. Its ends are white at 330 and 490,
    // while {410, 530}, inside the upright bar, is empty.
    EXPECT_TRUE(Near(At(shot, {330, 600}), glm::vec3(1.0f)));
    EXPECT_TRUE(Near(At(shot, {490, 600}), glm::vec3(1.0f)));
    EXPECT_TRUE(Near(At(shot, {410, 530}), glm::vec3(background)));
    // The tip was at the top, around {410, 505}, and a turn of +90 degrees carries it clockwise to
    // {505, 600}. Its old place must be bare.
    EXPECT_TRUE(Near(At(shot, {505, 600}), red));
    EXPECT_TRUE(Near(At(shot, {410, 505}), glm::vec3(background)));
}

TEST_F(WidgetDrawerTest, JoystickShowsWhileTheFingerIsDown) {
    auto& stick = engine.CreateObject("Stick").AddComponent<platform::FloatingJoystick>();
    // No widget lies under this point; the stick appears where the finger lands, so its centre is
    // {270, 800}.
    engine.input().PointerDown({270, 800});
    Screenshot held = Frame();
    ASSERT_TRUE(stick.visible());
    const float r = stick.ScreenRadius();
    // One pixel inside the outer edge. The background's red is 0.30, so the ring must exceed 0.5
    // and the knob 0.6.
    EXPECT_GT(At(held, {270 + r - 1.0f, 800}).r, background.r + 0.2f);  // the ring
    EXPECT_GT(At(held, {270, 800}).r, background.r + 0.3f);             // the knob
    engine.input().PointerUp();
    Screenshot released = Frame();
    EXPECT_TRUE(Near(At(released, {270, 800}), glm::vec3(background)));
}

TEST_F(WidgetDrawerTest, WorldCanvasFollowsItsObjectOnScreen) {
    auto& label = engine.CreateObject("Label");
    label.transform().SetPosition({-2.0f, 1.5f, 0.0f});
    auto& world = label.AddComponent<platform::Canvas>();
    world.renderMode = platform::RenderMode::WorldSpace;
    world.billboard = true;
    world.worldScale = 0.01f;
    // 200 by 100 canvas units at a scale of 0.01 make 2 by 1 in the world.
    RectTransform::Ensure(label).sizeDelta = {200, 100};
    auto& badge = Rect(label, "Badge", {0, 0}, {200, 100}).gameObject().AddComponent<platform::Image>();
    badge.color = {0.1f, 0.9f, 0.9f, 1.0f};

    Screenshot shot = Frame();
    // The view is the one left by the frame just drawn, so it matches the captured picture.
    auto centre = renderer.view().WorldToScreen({-2.0f, 1.5f, 0.0f});
    ASSERT_TRUE(centre);
    EXPECT_LT(centre->x, 270.0f);
    EXPECT_TRUE(Near(At(shot, *centre), {0.1f, 0.9f, 0.9f}));
    // Two metres by one at this distance: clearly more than a few pixels, less than the screen.
    int cyan = Count(shot, {0, 0}, {540, 960}, {0.1f, 0.9f, 0.9f}, 0.08f);
    EXPECT_GT(cyan, 2000);
    // The picture has 540 * 960 = 518400 pixels, so the badge must stay under a fifth of it.
    EXPECT_LT(cyan, 100000);
}

TEST_F(WidgetDrawerTest, WallHidesAWorldMarkerButNotLabelsOrTheScreenUi) {
    // A wall across the deck, nearer the camera than two world canvases standing behind it.
    auto& wall = engine.CreateObject("Wall");
    // The wall is 0.3 thick around z 0, so the face towards the camera at z -9 is at -0.15. It
    // stands from y 0 to 3, and the line from the camera to a canvas centre at height 0.5 and z 2
    // crosses z 0 at about 2.05, behind the wall.
    wall.transform().SetPosition({0.0f, 1.5f, 0.0f});
    wall.AddComponent<platform::MeshRenderer>(platform::Shape::Box,
                                              platform::MakeMaterial("Wall", {0.5f, 0.3f, 0.2f, 1.0f}),
                                              glm::vec3(8.0f, 3.0f, 0.3f));
    auto worldCanvas = [&](const char* name, glm::vec3 at, bool billboard, glm::vec4 color) {
        auto& o = engine.CreateObject(name);
        o.transform().SetPosition(at);
        auto& c = o.AddComponent<platform::Canvas>();
        c.renderMode = platform::RenderMode::WorldSpace;
        // Apart from place and colour, this flag is the sole difference between the two canvases:
        // the one without it is hidden by the wall, the one with it is drawn over.
        c.billboard = billboard;
        c.worldScale = 0.01f;
        RectTransform::Ensure(o).sizeDelta = {150, 100};
        Rect(o, "Card", {0, 0}, {150, 100}).gameObject().AddComponent<platform::Image>().color = color;
    };
    const glm::vec3 magenta{0.9f, 0.1f, 0.9f}, cyan{0.1f, 0.9f, 0.9f}, yellow{0.95f, 0.9f, 0.1f};
    worldCanvas("Marker", {-1.5f, 0.5f, 2.0f}, false, glm::vec4(magenta, 1.0f));
    worldCanvas("Label", {1.5f, 0.5f, 2.0f}, true, glm::vec4(cyan, 1.0f));
    // WorldToScreen needs a rendered view. The camera does not move, so the point found here still
    // holds for the next frame.
    Frame();  // the view to place the screen square over the wall
    auto wallCentre = renderer.view().WorldToScreen({0.0f, 1.5f, -0.15f});
    ASSERT_TRUE(wallCentre);
    // Half the size is taken off to centre the 40 pixel square on the point.
    ImageAt(*wallCentre - glm::vec2(20.0f), {40, 40}, glm::vec4(yellow, 1.0f), "Hud");
    Screenshot shot = Frame();

    EXPECT_EQ(Count(shot, {0, 0}, {540, 960}, magenta, 0.08f), 0);
    EXPECT_GT(Count(shot, {0, 0}, {540, 960}, cyan, 0.08f), 1000);
    EXPECT_TRUE(Near(At(shot, *wallCentre), yellow));
    // Out from behind the wall the marker shows again.
    engine.Find("Wall")->SetActive(false);
    // Shows that the zero count above came from the wall and not from a marker that is missing or
    // off screen.
    EXPECT_GT(Count(Frame(), {0, 0}, {540, 960}, magenta, 0.08f), 1000);
}

}  // namespace
}  // namespace driftwood::render
