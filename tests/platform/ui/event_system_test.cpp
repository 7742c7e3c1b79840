// Pointer routing: which widget a tap reaches, canvas groups, press/release rules, sliders,
// dropdowns and input focus, all driven through Input and engine frames.
#include <gtest/gtest.h>

#include "platform/ui/canvas_group.hpp"
#include "platform/ui/dropdown.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "ui_fixture.hpp"

namespace driftwood::testing {
namespace {

using platform::Button;
using platform::Canvas;
using platform::CanvasGroup;
using platform::RectTransform;

// Builds small interfaces with the UiFixture helpers, sends pointer and text input through them,
// and checks which widget reacted. Each test runs one frame after building its widgets and before
// the first tap. MakeButton takes a centre, a size and a counter that goes up with the button's
// clicks, so most checks compare counters. The rest read widget state such as pressed, value or
// focus, or ask the event system directly what lies under a point.
class EventSystemTest : public UiFixture {};

TEST_F(EventSystemTest, ATapReachesOnlyTheTopMostButton) {
    // The canvas created first is drawn on top by its sort order; inside the lower canvas the
    // later sibling is on top.
    Canvas& overlay = MakeCanvas(10, "overlay");
    Canvas& hud = MakeCanvas(0, "hud");
    int under = 0, over = 0, topmost = 0;
    // Positions are centres: "under" covers x 100..300 and y 500..700, "over" x 150..350 and y
    // 550..750, "topmost" x 250..350 and y 650..750. The taps below are chosen from these ranges.
    MakeButton(hud, "under", {200, 600}, {200, 200}, under);
    MakeButton(hud, "over", {250, 650}, {200, 200}, over);
    MakeButton(overlay, "topmost", {300, 700}, {100, 100}, topmost);
    RunFrames(1);

    Tap({300, 700});  // all three overlap here
    EXPECT_EQ(topmost, 1);
    EXPECT_EQ(over, 0);
    EXPECT_EQ(under, 0);
    Tap({260, 640});  // "over" and "under" only
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    Tap({120, 520});  // "under" alone
    EXPECT_EQ(under, 1);
    Tap({500, 100});  // nothing
    // The sum is still the three clicks from before, so the tap on empty screen reached nobody.
    EXPECT_EQ(under + over + topmost, 3);
}

TEST_F(EventSystemTest, ALabelInsideAButtonDoesNotStealTheTapButAFullScreenDimDoes) {
    Canvas& canvas = MakeCanvas();
    int clicks = 0;
    Button& button = MakeButton(canvas, "button", {270, 480}, {200, 80}, clicks);
    // The label covers 180 by 60 of the button's 200 by 80, so the tap in the middle lands on the
    // text and has to be passed on to the button that holds it.
    RectTransform& label = MakeRect(button, "label", {0.5f, 0.5f}, {0, 0}, {180, 60});
    label.gameObject().AddComponent<platform::Text>().text = "Play";
    RunFrames(1);
    Tap({270, 480});
    EXPECT_EQ(clicks, 1);

    // A dim image over everything catches taps (nothing beneath gets them), even fully transparent.
    RectTransform& dim = MakeRect(canvas, "dim", {0, 0}, {0, 0}, {0, 0});
    dim.Stretch();
    dim.gameObject().AddComponent<platform::Image>().color = {0, 0, 0, 0};
    RunFrames(1);
    Tap({270, 480});
    EXPECT_EQ(clicks, 1);
    // Asks for the hit itself, because an unchanged click count would also follow if nothing at
    // all had been found.
    EXPECT_TRUE(events->Raycast({270, 480}) == &dim);
}

TEST_F(EventSystemTest, AModalIsUpWhileWidgetsCatchTapsAllOverTheScreen) {
    Canvas& hud = MakeCanvas(0, "hud");
    int clicks = 0;
    // A HUD: buttons along the edges and a wide bar, but the screen's middle is open.
    MakeButton(hud, "corner", {30, 30}, {60, 60}, clicks);
    MakeButton(hud, "bar", {270, 930}, {540, 60}, clicks);
    RunFrames(1);
    EXPECT_FALSE(events->ModalOpen());

    Canvas& dialog = MakeCanvas(20, "dialog");
    RectTransform& dim = MakeRect(dialog, "dim", {0, 0}, {0, 0}, {0, 0});
    dim.Stretch();
    platform::Image& shade = dim.gameObject().AddComponent<platform::Image>();
    RunFrames(1);
    EXPECT_TRUE(events->ModalOpen());
    // A backdrop that lets taps through (a dialog nobody can answer, answered by itself) is none.
    shade.raycastTarget = false;
    RunFrames(1);
    EXPECT_FALSE(events->ModalOpen());
}

TEST_F(EventSystemTest, CanvasGroupsLetTapsThroughOrDisableWhatTheyHold) {
    Canvas& canvas = MakeCanvas();
    int below = 0, panelClicks = 0;
    MakeButton(canvas, "below", {270, 480}, {300, 300}, below);
    RectTransform& panel = MakeRect(canvas, "panel", {0, 0}, {0, 0}, {0, 0});
    panel.Stretch();
    CanvasGroup& group = panel.gameObject().AddComponent<CanvasGroup>();
    // Lies in the middle of "below", with both centred on the tapped point, so the group's
    // settings alone decide who gets the tap.
    Button& panelButton = MakeButton(panel, "panelButton", {270, 480}, {100, 100}, panelClicks);
    RunFrames(1);

    // The first fields are what the group is set to, the rest what one tap must add to each
    // counter and what Click() must return.
    struct Case {
        const char* name;
        bool blocks, interactable;
        float alpha;
        int belowClicks, panelClicks;
        bool clickWorks;
    };
    // Alpha changes nothing by itself, as the first two rows show. blocksRaycasts decides whether
    // the tap falls through to "below", and interactable whether a tap that is caught has an
    // effect. Click() needs both, so it also fails on a button that is merely not blocking.
    const Case cases[] = {
        {"shown", true, true, 1.0f, 0, 1, true},
        {"faded out but still blocking", true, true, 0.0f, 0, 1, true},
        {"not blocking: taps go through", false, true, 1.0f, 1, 0, false},
        {"not interactable: blocks, does nothing", true, false, 1.0f, 0, 0, false},
        {"hidden panel", false, false, 0.0f, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        group.blocksRaycasts = c.blocks;
        group.interactable = c.interactable;
        group.alpha = c.alpha;
        // Reset in every round, which also drops whatever the Click() at the end of the previous
        // round added.
        below = panelClicks = 0;
        Tap({270, 480});
        EXPECT_EQ(below, c.belowClicks);
        EXPECT_EQ(panelClicks, c.panelClicks);
        // Click() from code obeys the same rules as a tap.
        EXPECT_EQ(panelButton.Click(), c.clickWorks);
    }
    // Nested groups combine: the inner one cannot undo an outer "not interactable".
    group.Show();
    // Sits on the button's own object, one level inside the panel's group.
    CanvasGroup& inner = panelButton.gameObject().AddComponent<CanvasGroup>();
    inner.interactable = true;
    group.interactable = false;
    EXPECT_FALSE(panelButton.IsInteractable());
    // This flag cuts the chain: the outer group still says no, but it is no longer asked.
    inner.ignoreParentGroups = true;
    EXPECT_TRUE(panelButton.IsInteractable());
    group.alpha = 0.5f;
    inner.alpha = 0.5f;
    // Joins the outer group again, so the two alphas multiply: 0.5 * 0.5 = 0.25. With the flag
    // left on, the inner 0.5 would stand alone.
    inner.ignoreParentGroups = false;
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(panelButton.gameObject()), 0.25f);
}

TEST_F(EventSystemTest, HiddenButtonsAreNeitherHitNorClickable) {
    Canvas& canvas = MakeCanvas();
    int clicks = 0, below = 0;
    MakeButton(canvas, "below", {270, 480}, {300, 300}, below);
    Button& button = MakeButton(canvas, "button", {270, 480}, {100, 100}, clicks);
    RunFrames(1);

    // An inactive button is out of the hit test altogether, so the tap falls through to "below".
    // That differs from the disabled one further on, which stays in the way.
    button.gameObject().SetActive(false);
    Tap({270, 480});
    EXPECT_FALSE(button.Click());
    EXPECT_EQ(below, 1);
    button.gameObject().SetActive(true);

    button.interactable = false;  // still there: it takes the tap and does nothing
    Tap({270, 480});
    EXPECT_EQ(below, 1);
    EXPECT_EQ(clicks, 0);
    button.interactable = true;

    canvas.SetEnabled(false);
    Tap({270, 480});
    EXPECT_FALSE(button.Click());
    // The one click is the early one on "below". A disabled canvas takes both of its buttons out
    // of reach.
    EXPECT_EQ(clicks + below, 1);
}

TEST_F(EventSystemTest, AClickNeedsTheReleaseOverThePressedButton) {
    Canvas& canvas = MakeCanvas();
    int clicks = 0, other = 0;
    Button& button = MakeButton(canvas, "button", {100, 500}, {100, 100}, clicks);
    MakeButton(canvas, "other", {400, 500}, {100, 100}, other);
    RunFrames(1);

    Press({100, 500});
    EXPECT_TRUE(button.pressed());
    // The event system and the button must agree on who is held.
    EXPECT_EQ(events->pressedSelectable(), &button);
    EXPECT_EQ(button.GetComponent<platform::Image>()->tint, button.colors.pressed);
    Move({400, 500});  // slid off onto the other button
    // pressed() follows the pointer and turns false as soon as it leaves, but the press itself is
    // not forgotten, as the second half of the test shows.
    EXPECT_FALSE(button.pressed());
    Release();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(other, 0);  // a release alone never clicks

    Press({100, 500});
    Move({400, 500});
    // Still inside the button, which covers x 50..150 and y 450..550. Sliding off does not cancel
    // the press, so coming back makes the release count.
    Move({110, 510});  // and back again
    EXPECT_TRUE(button.pressed());
    Release();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.pressed());

    // A press and release written within one frame (as the autopilot may) is a tap.
    input().PointerDown({100, 500});
    input().PointerUp();
    // Down and up are both waiting when this frame runs. Looking only at the final pointer state
    // would lose the click.
    RunFrames(1);
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, ListenersMayHideTheirOwnPanel) {
    Canvas& canvas = MakeCanvas();
    RectTransform& panel = MakeRect(canvas, "panel", {0, 0}, {0, 0}, {0, 0});
    panel.Stretch();
    int clicks = 0;
    Button& close = MakeButton(panel, "close", {270, 480}, {100, 100}, clicks);
    // Hides the panel, and the button with it, while the button's own click is still being
    // handled.
    close.AddListener([&] { panel.gameObject().SetActive(false); });
    RunFrames(1);
    Tap({270, 480});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(panel.gameObject().activeSelf());
    // Takes away the listener that hides the panel and the counting one too, so the second tap
    // leaves clicks at 1 though the panel is visible again.
    close.RemoveAllListeners();
    panel.gameObject().SetActive(true);
    Tap({270, 480});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, DraggingASliderSetsItsValue) {
    Canvas& canvas = MakeCanvas();
    RectTransform& track = MakeRect(canvas, "slider", {0, 0}, {70, 600}, {400, 64});
    // With the pivot on the left edge, the anchored x is where the track begins, and a press maps
    // to (x - 70) / 400: 170 gives 0.25 and 370 gives 0.75.
    track.pivot = {0, 0.5f};
    track.SetAnchoredPosition({70, 600});  // spans x 70..470
    platform::Slider& slider = track.gameObject().AddComponent<platform::Slider>();
    RectTransform& fill = MakeRect(track, "fill", {0, 0}, {0, 0}, {0, 0});
    slider.fillRect = &fill;
    std::vector<float> seen;
    auto sub = slider.onValueChanged.Connect([&](float v) { seen.push_back(v); });
    RunFrames(1);

    Press({170, 600});
    EXPECT_FLOAT_EQ(slider.value(), 0.25f);
    Move({370, 620});
    EXPECT_FLOAT_EQ(slider.value(), 0.75f);
    EXPECT_TRUE(slider.pressed());
    // The value is clamped to the end of the range, so the pointer may run on without pushing it
    // above 1.
    Move({900, 100});  // far past the end, off the slider: the drag keeps it
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    Release();
    // One event for each change; the release repeats nothing.
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.75f, 1.0f}));
    EXPECT_FLOAT_EQ(fill.anchorMax.x, 1.0f);

    slider.minValue = 0;
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    // x = 202 is 0.33 along the track, or 3.3 on the 0..10 range, which whole numbers turn into 3.
    // The fill and the handle follow the rounded value: the fill reaches 0.3 and the handle sits
    // at 70 + 0.3 * 400 = 190.
    Press({70 + 400 * 0.33f, 600});
    EXPECT_FLOAT_EQ(slider.value(), 3.0f);
    Release();
    EXPECT_FLOAT_EQ(fill.anchorMax.x, 0.3f);
    EXPECT_NEAR(slider.HandleScreenPosition().x, 190.0f, 1e-3f);

    slider.interactable = false;
    // On a slider that took input this press would move the value close to the top of the range,
    // so an unchanged 3 shows it was ignored.
    Press({450, 600});
    Release();
    EXPECT_FLOAT_EQ(slider.value(), 3.0f);
}

TEST_F(EventSystemTest, DropdownsOpenPickAndCloseOnATapOutside) {
    Canvas& canvas = MakeCanvas();
    int behind = 0;
    MakeButton(canvas, "behind", {270, 800}, {540, 200}, behind);
    RectTransform& r = MakeRect(canvas, "dropdown", {0, 0}, {170, 300}, {200, 64});
    r.pivot = {0.5f, 0.5f};  // spans y 268..332; options below from 332, 64 each
    platform::Dropdown& dropdown = r.gameObject().AddComponent<platform::Dropdown>();
    dropdown.AddOptions({"control", "a-easy", "b-hard"});
    std::vector<int> picked;
    auto sub = dropdown.onValueChanged.Connect([&](int v) { picked.push_back(v); });
    RunFrames(1);

    Tap({170, 300});
    ASSERT_TRUE(dropdown.isOpen());
    EXPECT_TRUE(events->IsPointerOverUi());
    // Options are stacked from y = 332, so the third one covers 460..524 and this tap at 470 is
    // inside it. Its index, counted from 0, is 2.
    Tap({170, 332 + 64 * 2 + 10});  // third option
    EXPECT_FALSE(dropdown.isOpen());
    EXPECT_EQ(dropdown.value(), 2);
    EXPECT_EQ(dropdown.CaptionText(), "b-hard");

    Tap({170, 300});
    ASSERT_TRUE(dropdown.isOpen());
    // The button behind covers y 700..900, so this point would click it if the open list did not
    // take the tap.
    Tap({270, 850});  // outside: closes, and the button behind does not get it
    EXPECT_FALSE(dropdown.isOpen());
    EXPECT_EQ(behind, 0);
    // Closing without a choice reports nothing, so the list holds the one real pick.
    EXPECT_EQ(picked, std::vector<int>{2});

    Tap({170, 300});
    Tap({170, 300});  // a second tap on the dropdown closes it
    EXPECT_FALSE(dropdown.isOpen());
}

TEST_F(EventSystemTest, InputFieldsFocusOnATapAndLoseItOnATapElsewhere) {
    Canvas& canvas = MakeCanvas();
    RectTransform& r = MakeRect(canvas, "name", {0, 0}, {270, 300}, {400, 80});
    r.pivot = {0.5f, 0.5f};
    platform::InputField& field = r.gameObject().AddComponent<platform::InputField>();
    std::vector<std::string> ended;
    auto sub = field.onEndEdit.Connect([&](const std::string& t) { ended.push_back(t); });
    RunFrames(1);

    Tap({270, 300});
    ASSERT_TRUE(field.isFocused());
    EXPECT_EQ(events->focusedInputField(), &field);
    // Typed text is set on the input by hand and reaches the field in the next frame, provided the
    // field has focus by then.
    input().typedText = "Kai";
    RunFrames(1);
    EXPECT_EQ(field.text(), "Kai");
    // The field covers y 260..340, so this tap hits no widget at all. That is enough to end the
    // edit, which hands the finished text to onEndEdit once.
    Tap({270, 800});  // the world: focus goes, the edit ends
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"Kai"});
    // Without focus the field must leave new text alone, so it still reads "Kai" a frame later.
    input().typedText = "x";
    RunFrames(1);
    EXPECT_EQ(field.text(), "Kai");
}

}  // namespace
}  // namespace driftwood::testing
