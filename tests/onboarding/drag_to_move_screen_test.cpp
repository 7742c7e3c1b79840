// DragToMoveScreen: shown only before the tutorial's first step is done, lets touches through,
// swipes its hand, and fades out and goes at the player's first touch.
#include "onboarding/drag_to_move_screen.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "onboarding_test_support.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/canvas_group.hpp"

namespace driftwood::onboarding {
namespace {

class DragToMoveScreenTest : public testing::OnboardingFixture {
  protected:
    DragToMoveScreen* Screen() { return engine().FindObjectOfType<DragToMoveScreen>(); }
};

TEST_F(DragToMoveScreenTest, TheFirstTouchFadesTheHintOutAndTheTouchStillReachesTheGame) {
    BuildScene();
    RunFrames(1);
    platform::Ref<DragToMoveScreen> screen = Screen();
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->canvasGroup->blocksRaycasts) << "the touch that dismisses it also steers";

    // The hand swipes to either side of where it was placed, over and over.
    float lowest = 1e9f, highest = -1e9f;
    for (int frame = 0; frame < 150; ++frame) {
        RunFrames(1);
        const float x = screen->hand->transform().LocalPosition().x;
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
    }
    EXPECT_NEAR(highest - lowest, 2 * screen->swipeDistance, 1.0f);

    engine().input().PointerDown({270, 700});
    RunFrames(1);
    engine().input().PointerUp();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->isDisabling());
    const float fade = screen->fadeDuration;
    RunFor(fade / 2);
    EXPECT_GT(screen->canvasGroup->alpha, 0.2f);
    EXPECT_LT(screen->canvasGroup->alpha, 0.8f);
    RunFor(fade / 2 + 0.05);
    EXPECT_FALSE(screen);
}

// On a new device the privacy question comes first: the tap that answers it must leave the hint
// for the player to see once the dialog has gone.
TEST_F(DragToMoveScreenTest, ATapOnADialogOverTheHintLeavesItForLater) {
    BuildScene();
    RunFrames(1);
    platform::Ref<DragToMoveScreen> screen = Screen();
    ASSERT_TRUE(screen);
    bool dialog = true;
    screen->covered = [&dialog] { return dialog; };
    RunFrames(2);
    EXPECT_EQ(screen->canvasGroup->alpha, 0.0f) << "out of sight under the dialog";
    engine().input().PointerDown({270, 700});
    RunFrames(1);
    engine().input().PointerUp();
    dialog = false;
    RunFrames(2);
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->isDisabling());
    EXPECT_EQ(screen->canvasGroup->alpha, 1.0f);
    EXPECT_TRUE(screen->isShown());
    // The first touch of the deck after that dismisses it.
    engine().input().PointerDown({270, 700});
    RunFrames(1);
    engine().input().PointerUp();
    EXPECT_TRUE(screen->isDisabling());
}

TEST_F(DragToMoveScreenTest, OnlyARunWhoseTutorialHasNotBegunShowsTheHint) {
    BuildScene();
    RunFrames(1);
    EXPECT_NE(Screen(), nullptr);
    ASSERT_TRUE(PlayTo(1));
    Restart();
    RunFrames(1);
    EXPECT_EQ(Screen(), nullptr);
}

}  // namespace
}  // namespace driftwood::onboarding
