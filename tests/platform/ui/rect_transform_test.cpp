// Rect resolution: anchors, pivots, stretching, parent scale, screen scaling, re-parenting, and
// world canvas placement.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "ui_fixture.hpp"

namespace driftwood::testing {
namespace {

using platform::Canvas;
using platform::RectTransform;
using platform::UiRect;

// Compares the top-left corner and the size, in units whose y grows downwards. The tolerance of
// 1e-3 absorbs float rounding from anchors and scales, so a test that needs exact equality must
// compare the rects directly.
void ExpectRect(const UiRect& r, glm::vec2 min, glm::vec2 size) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3f);
    EXPECT_NEAR(r.min.y, min.y, 1e-3f);
    EXPECT_NEAR(r.size.x, size.x, 1e-3f);
    EXPECT_NEAR(r.size.y, size.y, 1e-3f);
}

// Adds nothing to the fixture but a suite name. GoogleTest constructs a new one for each test, so
// a screen size or canvas set in one test does not carry over.
class RectTransformTest : public UiFixture {};

TEST_F(RectTransformTest, AnchorsPivotsAndSizesResolveAgainstTheCanvas) {
    Canvas& canvas = MakeCanvas();
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        glm::vec2 min, size;
    };
    // The expected rects assume a 540 x 960 canvas. The size is the anchor span plus sizeDelta,
    // and the pivot sits at its share of that span plus the position. Bottom-right case: pivot at
    // (540 - 10, 960 - 20) = (530, 940), less the size (80, 40), gives min (450, 900). Stretched
    // case: 540 - 20 = 520 wide around x = 270, so min.x is 270 - 260 = 10.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {220, 455}, {100, 50}},
        {"top-left corner, pivot top-left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {64, 64}, {10, 20}, {64, 64}},
        {"bottom-right corner, pivot bottom-right, moved up-left",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -20},
         {80, 40},
         {450, 900},
         {80, 40}},
        {"top bar: full width, 100 high", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 100}, {0, 0}, {540, 100}},
        {"stretched with 10 px margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -20},
         {10, 10},
         {520, 940}},
        {"lower half", {0, 0.5f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 480}, {540, 480}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The placement given here is only a start: each case overwrites both anchors, the pivot,
        // the size and the position before the rect is read.
        RectTransform& r = MakeRect(canvas, c.name, {0.5f, 0.5f}, {0, 0}, {0, 0});
        r.anchorMin = c.anchorMin;
        r.anchorMax = c.anchorMax;
        r.pivot = c.pivot;
        r.sizeDelta = c.sizeDelta;
        r.SetAnchoredPosition(c.position);
        ExpectRect(r.CanvasRect(), c.min, c.size);
    }
}

TEST_F(RectTransformTest, StretchPresetMatchesInsetsWhateverThePivot) {
    Canvas& canvas = MakeCanvas();
    RectTransform& r = MakeRect(canvas, "panel", {0.5f, 0.5f}, {0, 0}, {0, 0});
    r.pivot = {0.2f, 0.9f};
    // The insets run left, top, right, bottom: 540 - 10 - 30 = 500 wide and 960 - 20 - 40 = 900
    // high. With the pivot off centre, a position that suited only a centred pivot would shift the
    // panel, so the preset has to allow for it.
    r.Stretch(10, 20, 30, 40);
    ExpectRect(r.CanvasRect(), {10, 20}, {500, 900});
}

TEST_F(RectTransformTest, ChildrenResolveInsideAScaledParentAboutItsPivot) {
    Canvas& canvas = MakeCanvas();
    RectTransform& parent = MakeRect(canvas, "parent", {0.5f, 0.5f}, {0, 0}, {200, 100});
    RectTransform& child = MakeRect(parent, "child", {0, 0}, {10, 10}, {20, 20});
    ExpectRect(parent.CanvasRect(), {170, 430}, {200, 100});
    ExpectRect(child.CanvasRect(), {180, 440}, {20, 20});

    // Scaling grows the parent about its centre pivot (270, 480), so its corner moves to (270 -
    // 200, 480 - 100) = (70, 380). The child's offset of 10 doubles as well, which puts it at (70
    // + 20, 380 + 20) = (90, 400).
    parent.transform().SetLocalScale({2, 2, 1});
    ExpectRect(parent.CanvasRect(), {70, 380}, {400, 200});
    ExpectRect(child.CanvasRect(), {90, 400}, {40, 40});
    EXPECT_FLOAT_EQ(child.ScreenScale(), 2.0f);
    // Its own size is still unscaled: layouts work in own units.
    EXPECT_FLOAT_EQ(child.Size().x, 20.0f);
}

TEST_F(RectTransformTest, ScreenCanvasesScaleToTheRealScreen) {
    Canvas& canvas = MakeCanvas();
    // Anchored and pivoted at the top-left, the bar keeps its corner at the origin under any
    // scale, so only its size shows the factor.
    RectTransform& bar = MakeRect(canvas, "bar", {0, 0}, {0, 0}, {540, 96});
    struct Case {
        glm::vec2 screen;
        float match;
        float scale;
    };
    // Scale by width is 1080 / 540 = 2 and by height 1080 / 960 = 1.125. Halfway, the log blend
    // gives sqrt(2.25) = 1.5, where a plain average would give 1.5625.
    const Case cases[] = {
        {{540, 960}, 0.0f, 1.0f},     {{1080, 1920}, 0.0f, 2.0f}, {{1080, 1080}, 0.0f, 2.0f},  // by width
        {{1080, 1080}, 1.0f, 1.125f},                                                          // by height
        {{1080, 1080}, 0.5f, 1.5f},  // log blend: sqrt(2 * 1.125)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        // No frame runs between these writes and the checks, so the scale and the rects must
        // follow the screen size and the match value at once.
        input().screenSize = c.screen;
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-4f);
        ExpectRect(bar.ScreenRect(), {0, 0}, glm::vec2(540, 96) * c.scale);
        // The canvas covers the screen exactly.
        EXPECT_NEAR(canvas.CanvasArea().size.y * c.scale, c.screen.y, 1e-2f);
    }
}

TEST_F(RectTransformTest, PlainObjectsInBetweenAreSkippedForLayout) {
    Canvas& canvas = MakeCanvas();
    RectTransform& panel = MakeRect(canvas, "panel", {0, 0}, {100, 100}, {200, 200});
    platform::GameObject& group = engine().CreateObject("group", &panel.transform());
    group.transform().SetLocalPosition({500, 500, 0});  // not a widget: its position means nothing here
    RectTransform& child = MakeRect(group, "child", {0, 0}, {0, 0}, {10, 10});
    // The child's corner is the panel's own, (100, 100). Counting the group's offset would put it
    // at (600, 600).
    ExpectRect(child.CanvasRect(), {100, 100}, {10, 10});
}

TEST_F(RectTransformTest, ReparentingCanKeepTheCanvasPosition) {
    Canvas& canvas = MakeCanvas();
    RectTransform& list = MakeRect(canvas, "list", {0, 0}, {20, 300}, {400, 400});
    RectTransform& layer = MakeRect(canvas, "layer", {0.5f, 0.5f}, {0, 0}, {540, 960});
    // The halved layer covers 270 x 480 around the canvas centre, with its corner at (135, 240).
    // Keeping a canvas position under it therefore takes a conversion through both an offset and a
    // scale.
    layer.transform().SetLocalScale({0.5f, 0.5f, 1});
    RectTransform& row = MakeRect(list, "row", {0, 0}, {50, 60}, {100, 40});
    // The row's pivot is its top-left corner, so this min, (20 + 50, 300 + 60) = (70, 360), is
    // also the pivot position to be kept. Only that point is checked after the move, not the size.
    const UiRect before = row.CanvasRect();

    row.SetParent(&layer, true);
    EXPECT_EQ(row.transform().Parent(), &layer.transform());
    EXPECT_NEAR(row.CanvasPivotPosition().x, before.min.x, 1e-3f);
    EXPECT_NEAR(row.CanvasPivotPosition().y, before.min.y, 1e-3f);

    // Moving onto another widget's pivot works across parents too.
    RectTransform& target = MakeRect(list, "target", {1, 1}, {-5, -5}, {30, 30});
    // The target's pivot is its bottom-right corner, at (420 - 5, 700 - 5) = (415, 695) on the
    // canvas. The row is still under the halved layer, so the two have different parents and
    // scales.
    row.SetCanvasPivotPosition(target.CanvasPivotPosition());
    EXPECT_NEAR(glm::length(row.CanvasPivotPosition() - target.CanvasPivotPosition()), 0.0f, 1e-3f);
}

TEST_F(RectTransformTest, SiblingIndexReordersWithoutWakingOrSleepingAnything) {
    Canvas& canvas = MakeCanvas();
    RectTransform& list = MakeRect(canvas, "list", {0, 0}, {0, 0}, {100, 100});
    RectTransform& a = MakeRect(list, "a", {0, 0}, {0, 0}, {1, 1});
    RectTransform& b = MakeRect(list, "b", {0, 0}, {0, 0}, {1, 1});
    RectTransform& c = MakeRect(list, "c", {0, 0}, {0, 0}, {1, 1});
    struct Probe : platform::Component {
        int enables = 0, disables = 0;
        void OnEnable() override { ++enables; }
        void OnDisable() override { ++disables; }
    };
    Probe& probe = b.gameObject().AddComponent<Probe>();
    // Taken after the component is added, so only enables caused by the reordering count below.
    const int enablesBefore = probe.enables;

    c.SetSiblingIndex(0);
    EXPECT_EQ(list.transform().GetChild(0), &c.transform());
    EXPECT_EQ(list.transform().GetChild(1), &a.transform());
    EXPECT_EQ(list.transform().GetChild(2), &b.transform());
    EXPECT_EQ(list.transform().ChildCount(), 3u);
    // An index past the end is clamped to the last place: c, a, b becomes c, b, a.
    a.SetSiblingIndex(99);
    EXPECT_EQ(a.SiblingIndex(), 2);
    EXPECT_EQ(probe.enables, enablesBefore);
    EXPECT_EQ(probe.disables, 0);
    // Lets a frame end before the search, as destroyed objects go only then; no object of this
    // name may stay behind in the scene.
    RunFrames(1);
    EXPECT_EQ(engine().Find("(reorder)"), nullptr);
}

TEST_F(RectTransformTest, WorldCanvasPointsProjectThroughTheObjectOrTheCamera) {
    Canvas& canvas = MakeCanvas();
    canvas.renderMode = platform::RenderMode::WorldSpace;
    canvas.worldScale = 0.01f;
    // In world space the canvas takes its size from its own rect. At 0.01 world units per canvas
    // unit, 200 x 100 becomes 2 x 1, so a corner lies 1 across and 0.5 up or down from the pivot.
    // Canvas y grows downwards and world y upwards, hence the flipped sign.
    canvas.GetComponent<RectTransform>()->sizeDelta = {200, 100};
    canvas.transform().SetPosition({1, 2, 3});

    auto near = [](glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 1e-4f; };
    EXPECT_TRUE(near(canvas.CanvasToWorld({100, 50}), {1, 2, 3}));    // the pivot (centre)
    EXPECT_TRUE(near(canvas.CanvasToWorld({200, 0}), {2, 2.5f, 3}));  // top-right: right and up
    EXPECT_TRUE(near(canvas.CanvasToWorld({0, 100}), {0, 1.5f, 3}));  // bottom-left

    // Widgets on it resolve in canvas units; ScreenRect is the same rect.
    RectTransform& bar = MakeRect(canvas, "bar", {0, 0}, {0, 0}, {200, 20});
    ExpectRect(bar.ScreenRect(), {0, 0}, {200, 20});

    // A quarter turn about y carries +x to -z, so the middle of the right edge lands at (1, 2, 2).
    const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    canvas.transform().SetRotation(turned);
    EXPECT_TRUE(near(canvas.CanvasToWorld({200, 50}), glm::vec3(1, 2, 3) + turned * glm::vec3(1, 0, 0)));
    // A billboard follows the camera's rotation, not its own.
    canvas.billboard = true;
    // The canvas keeps its quarter turn from above, so using that rotation instead of the
    // camera's, or on top of it, would miss the expected point.
    const glm::quat camera = glm::angleAxis(glm::radians(-30.0f), glm::vec3(1, 0, 0));
    EXPECT_TRUE(
        near(canvas.CanvasToWorld({100, 0}, camera), glm::vec3(1, 2, 3) + camera * glm::vec3(0, 0.5f, 0)));
}

// The layout of world labels resolves a canvas in one walk; its rects must be CanvasRect's to the
// bit, or labels would land elsewhere than the per-widget answers put them.
TEST_F(RectTransformTest, OneWalkGivesEveryWidgetsCanvasRectToTheBit) {
    Canvas& canvas = MakeCanvas();
    canvas.renderMode = platform::RenderMode::WorldSpace;
    // Uneven fractions, off-centre pivots and unequal scales make rounding likely, so arithmetic
    // done in another order can show up in the last bits.
    canvas.GetComponent<RectTransform>()->sizeDelta = {173, 91};
    canvas.GetComponent<RectTransform>()->pivot = {0.3f, 0.9f};
    canvas.transform().SetPosition({1.1f, 2.3f, -3.7f});
    canvas.transform().SetLocalScale({0.7f, 1.3f, 1});
    RectTransform& panel = MakeRect(canvas, "panel", {0.2f, 0.7f}, {13.3f, -7.1f}, {61.7f, 33.3f});
    panel.anchorMax = {0.9f, 0.8f};
    panel.transform().SetLocalScale({0.9f, 1.1f, 1});
    platform::GameObject& plain = engine().CreateObject("plain", &panel.transform());
    plain.transform().SetLocalPosition({500, 500, 0});
    RectTransform& inPlain = MakeRect(plain, "inPlain", {1, 0}, {-3.3f, 4.1f}, {9.7f, 7.3f});
    RectTransform& deep = MakeRect(inPlain, "deep", {0.5f, 0.5f}, {0.7f, 0.3f}, {3.1f, 2.9f});
    deep.transform().SetLocalScale({1.7f, 0.6f, 1});
    RectTransform& nested = MakeRect(canvas, "nested", {0, 0}, {5, 5}, {40, 40});
    // A nested canvas cuts its whole subtree out of the outer walk even while disabled: neither it
    // nor its child is among the four expected elements.
    nested.gameObject().AddComponent<Canvas>().SetEnabled(false);
    MakeRect(nested, "underDisabled", {0, 0}, {0, 0}, {1, 1});
    RectTransform& off = MakeRect(canvas, "off", {0, 0}, {0, 0}, {1, 1});
    off.gameObject().SetActive(false);

    std::vector<Canvas::Element> walked{{nullptr, {}}};  // stale contents are replaced
    canvas.ElementRectsInDrawOrder(walked);
    const std::vector<RectTransform*> order = canvas.ElementsInDrawOrder();
    // Must stop the test on a mismatch, since the loop indexes both lists with one counter.
    ASSERT_EQ(walked.size(), order.size());
    ASSERT_EQ(order.size(), 4u);  // canvas, panel, inPlain, deep
    for (std::size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(order[i]->gameObject().name);
        EXPECT_EQ(walked[i].rect, order[i]);
        // Exact on purpose: ExpectRect's tolerance would hide the differences this test looks for.
        EXPECT_EQ(walked[i].canvasRect, order[i]->CanvasRect());
    }
}

TEST_F(RectTransformTest, DrawOrderFollowsSortOrderThenSiblings) {
    // Created before the canvas with the lower sort order, so creation order alone would give the
    // wrong result.
    Canvas& top = MakeCanvas(5, "top");
    Canvas& bottom = MakeCanvas(0, "bottom");
    Canvas& hidden = MakeCanvas(9, "hidden");
    hidden.SetEnabled(false);
    RectTransform& a = MakeRect(bottom, "a", {0, 0}, {0, 0}, {1, 1});
    RectTransform& a1 = MakeRect(a, "a1", {0, 0}, {0, 0}, {1, 1});
    RectTransform& b = MakeRect(bottom, "b", {0, 0}, {0, 0}, {1, 1});
    RectTransform& off = MakeRect(bottom, "off", {0, 0}, {0, 0}, {1, 1});
    off.gameObject().SetActive(false);

    const auto canvases = Canvas::ScreenCanvasesInDrawOrder(engine());
    ASSERT_EQ(canvases.size(), 2u);
    EXPECT_EQ(canvases[0], &bottom);
    EXPECT_EQ(canvases[1], &top);
    const auto elements = bottom.ElementsInDrawOrder();
    // Depth first, parents ahead of their children: a1 comes before b although b is a's direct
    // sibling. The inactive widget is left out.
    const std::vector<RectTransform*> expected{bottom.GetComponent<RectTransform>(), &a, &a1, &b};
    EXPECT_EQ(elements, expected);
}

}  // namespace
}  // namespace driftwood::testing
