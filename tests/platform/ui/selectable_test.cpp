// The tint a control writes each frame follows the groups above it and a graphic added late,
// although both are looked up once and kept.
#include <gtest/gtest.h>

#include "platform/ui/canvas_group.hpp"
#include "ui_fixture.hpp"

namespace driftwood::testing {
namespace {

using platform::Button;
using platform::CanvasGroup;
using platform::RectTransform;

class SelectableTest : public UiFixture {
  protected:
    glm::vec4 TintAfterAFrame(const Button& button) {
        RunFrames(1);
        return button.GetComponent<platform::Image>()->tint;
    }
};

TEST_F(SelectableTest, TheTintFollowsGroupsMadeDestroyedSwitchedAndReparented) {
    platform::Canvas& canvas = MakeCanvas();
    RectTransform& open = MakeRect(canvas, "open", {0, 0}, {0, 0}, {100, 100});
    RectTransform& locked = MakeRect(canvas, "locked", {0, 0}, {0, 0}, {100, 100});
    int clicks = 0;
    Button& button = MakeButton(open, "button", {50, 50}, {40, 40}, clicks);
    EXPECT_EQ(TintAfterAFrame(button), button.colors.normal);

    CanvasGroup& lock = locked.gameObject().AddComponent<CanvasGroup>();
    lock.interactable = false;
    EXPECT_EQ(TintAfterAFrame(button), button.colors.normal);  // not above the button yet
    button.transform().SetParent(&locked.transform());
    EXPECT_EQ(TintAfterAFrame(button), button.colors.disabled);
    lock.SetEnabled(false);
    EXPECT_EQ(TintAfterAFrame(button), button.colors.normal);
    lock.SetEnabled(true);
    EXPECT_EQ(TintAfterAFrame(button), button.colors.disabled);

    // A group on the button itself that ignores its parents hides the lock above.
    CanvasGroup& own = button.gameObject().AddComponent<CanvasGroup>();
    own.ignoreParentGroups = true;
    EXPECT_EQ(TintAfterAFrame(button), button.colors.normal);
    engine().Destroy(&own);
    RunFrames(1);  // gone at the end of this frame
    EXPECT_EQ(TintAfterAFrame(button), button.colors.disabled);
    engine().Destroy(&lock);
    RunFrames(1);
    EXPECT_EQ(TintAfterAFrame(button), button.colors.normal);

    // The button's parent goes under a locked shelf; an unrelated re-parent comes first.
    RectTransform& shelf = MakeRect(canvas, "shelf", {0, 0}, {0, 0}, {100, 100});
    shelf.gameObject().AddComponent<CanvasGroup>().interactable = false;
    EXPECT_EQ(TintAfterAFrame(button), button.colors.normal);
    open.transform().SetParent(&shelf.transform());
    EXPECT_EQ(TintAfterAFrame(button), button.colors.normal);
    locked.transform().SetParent(&shelf.transform());
    EXPECT_EQ(TintAfterAFrame(button), button.colors.disabled);
}

TEST_F(SelectableTest, AControlWithoutAGraphicTintsOneAddedLater) {
    platform::Canvas& canvas = MakeCanvas();
    RectTransform& rect = MakeRect(canvas, "bare", {0, 0}, {0, 0}, {100, 100});
    Button& button = rect.gameObject().AddComponent<Button>();
    button.interactable = false;
    RunFrames(2);
    EXPECT_FALSE(button.targetGraphic);
    // An image elsewhere is not this control's.
    MakeRect(canvas, "other", {0, 0}, {0, 0}, {10, 10}).gameObject().AddComponent<platform::Image>();
    RunFrames(1);
    EXPECT_FALSE(button.targetGraphic);
    auto& image = rect.gameObject().AddComponent<platform::Image>();
    RunFrames(1);
    EXPECT_EQ(button.targetGraphic.Get(), &image);
    EXPECT_EQ(image.tint, button.colors.disabled);
}

}  // namespace
}  // namespace driftwood::testing
