// The player's display choices: their saved form, what reduced motion leaves of eases, pulses and
// camera blends (their lengths kept), and the left-handed layout of a screen's side widgets.
#include "platform/ui/accessibility.hpp"

#include <gtest/gtest.h>

#include "platform/camera/camera_brain.hpp"
#include "platform/camera/virtual_camera.hpp"
#include "platform/rendering/camera.hpp"
#include "platform/tweens/sequence.hpp"
#include "platform/tweens/tweens.hpp"
#include "platform/ui/handed_layout.hpp"
#include "ui_fixture.hpp"

namespace driftwood::testing {
namespace {

using platform::Accessibility;
using platform::Ease;

TEST(AccessibilityTest, SavedChoicesLoadAndValuesTheGameDoesNotOfferKeepTheDefaults) {
    struct Case {
        int textSize, reducedMotion, leftHanded;
        int wantSize;
        bool wantReduced, wantLeft;
    };
    // The first two cases load as saved. In the others size 120 and size 0 both fall back to 100,
    // and the flags 2, -1 and 7 all read as off: only 1 turns a flag on, so a stray non-zero
    // number is not taken as true.
    for (Case c : {Case{125, 1, 1, 125, true, true}, Case{150, 0, 1, 150, false, true},
                   Case{120, 2, -1, 100, false, false}, Case{0, 7, 0, 100, false, false}}) {
        SCOPED_TRACE(c.textSize);
        platform::MemoryPrefsStore prefs;
        prefs.SetInt(Accessibility::TextSizeKey, c.textSize);
        prefs.SetInt(Accessibility::ReducedMotionKey, c.reducedMotion);
        prefs.SetInt(Accessibility::LeftHandedKey, c.leftHanded);
        Accessibility a;
        a.Load(prefs);
        EXPECT_EQ(a.textSize(), c.wantSize);
        EXPECT_EQ(a.reducedMotion(), c.wantReduced);
        EXPECT_EQ(a.leftHanded(), c.wantLeft);
    }
    // Saved and loaded again, a choice survives; an empty store keeps every default.
    Accessibility chosen;
    ASSERT_TRUE(chosen.SetTextSize(150));
    // A refused size must leave the earlier one in place; the 150 read back after the save and
    // load shows that it did.
    EXPECT_FALSE(chosen.SetTextSize(175));
    chosen.SetLeftHanded(true);
    platform::MemoryPrefsStore prefs;
    chosen.Save(prefs);
    Accessibility again;
    again.Load(prefs);
    EXPECT_EQ(again.textSize(), 150);
    EXPECT_TRUE(again.leftHanded());
    EXPECT_FALSE(again.reducedMotion());
    Accessibility fresh;
    fresh.Load(platform::MemoryPrefsStore{});
    // Nothing was saved, so the size stays at its default of 100, which is a scale of 1.
    EXPECT_EQ(fresh.TextScale(), 1.0f);
}

TEST(AccessibilityTest, ReducedMotionTakesOvershootAndBounceOutOfEasesAndLeavesTheRest) {
    Accessibility a;
    // With reduced motion off, Soften hands each ease back unchanged, so callers can pass every
    // ease through it without asking about the setting first.
    EXPECT_EQ(a.Soften(Ease::OutBack), Ease::OutBack);
    a.SetReducedMotion(true);
    for (Ease e : {Ease::InBack, Ease::OutBack, Ease::InOutBack, Ease::InElastic, Ease::OutElastic,
                   Ease::InOutElastic, Ease::InBounce, Ease::OutBounce, Ease::InOutBounce}) {
        const Ease soft = a.Soften(e);
        // Samples the curve in steps of a twentieth. Back and elastic eases normally dip below 0
        // or rise above 1 on the way, so staying in that range is what shows the overshoot gone.
        for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
            const float v = platform::EvaluateEase(soft, t);
            EXPECT_GE(v, 0.0f);
            EXPECT_LE(v, 1.0f);
        }
    }
    EXPECT_EQ(a.Soften(Ease::InOutSine), Ease::InOutSine);
    EXPECT_EQ(a.Soften(Ease::Linear), Ease::Linear);
}

class ReducedMotionTest : public UiFixture {};

TEST_F(ReducedMotionTest, APulseSwingsLessAndTakesItsTimeAndTweensAlreadyRunningSoftenAtOnce) {
    // Plays one whole pulse on a fresh object, 0.1 s up to 1.5 and 0.1 s back to 1, and returns
    // the largest scale seen after any frame. The setting is switched before the pulse starts, and
    // the callback writes to a local, so the loop waits for it before returning.
    auto peakOf = [&](bool reduced) {
        engine().accessibility().SetReducedMotion(reduced);
        platform::GameObject& o = engine().CreateObject("Pulsed");
        float peak = 1.0f;
        bool done = false;
        platform::Tweens::ScalePulse(o.transform(), glm::vec3(1.5f), glm::vec3(1.0f), 0.1f, 0.1f)
            .OnComplete([&] { done = true; });
        double took = 0.0;
        // The one-second limit turns a pulse that never completes into a failed check instead of
        // an endless loop.
        while (!done && took < 1.0) {
            RunFrames(1);
            took += 1.0 / 60.0;
            peak = std::max(peak, o.transform().LocalScale().x);
        }
        EXPECT_TRUE(done);
        // The margin is a frame and a half: 0.2 s is 12 frames, and 11 or 13 pass while 10 or 14
        // fail.
        EXPECT_NEAR(took, 0.2, 1.5 / 60.0) << "the pulse keeps its length";
        EXPECT_FLOAT_EQ(o.transform().LocalScale().x, 1.0f);
        return peak;
    };
    EXPECT_NEAR(peakOf(false), 1.5f, 0.02f);
    // Only the distance from the resting scale shrinks: the swing of 0.5 is multiplied by
    // SoftPulse and added to 1. The margin allows for frames that fall just beside the peak.
    EXPECT_NEAR(peakOf(true), 1.0f + 0.5f * Accessibility::SoftPulse, 0.02f);

    // An OutBack tween overshoots its end; with motion reduced mid-way it no longer does.
    engine().accessibility().SetReducedMotion(false);
    platform::GameObject& o = engine().CreateObject("Grown");
    platform::Tweens::Scale(o.transform(), 2.0f, 1.0f).SetEase(Ease::OutBack);
    // A fifth of the way in, the usual OutBack curve is still short of its end, so the overshoot
    // lies ahead when the setting changes. The ease was set earlier, so this passes only if a
    // running tween heeds the setting as it goes.
    RunFor(0.2);
    engine().accessibility().SetReducedMotion(true);
    float most = 0.0f;
    // Sixty frames are a full second, more than the 0.8 s left, so the tween has ended when its
    // final scale is checked.
    for (int i = 0; i < 60; ++i) {
        RunFrames(1);
        most = std::max(most, o.transform().LocalScale().x);
    }
    EXPECT_LE(most, 2.0f + 1e-4f);
    EXPECT_FLOAT_EQ(o.transform().LocalScale().x, 2.0f);
}

TEST_F(ReducedMotionTest, CameraShotsCutInsteadOfSwinging) {
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced);
        engine().accessibility().SetReducedMotion(reduced);
        platform::GameObject& cameraObject = engine().CreateObject("Camera");
        cameraObject.AddComponent<platform::Camera>();
        auto& brain = cameraObject.AddComponent<platform::CameraBrain>();
        platform::GameObject& shotObject = engine().CreateObject("Shot");
        shotObject.transform().SetPosition({0, 10, 0});
        auto& shot = shotObject.AddComponent<platform::VirtualCamera>();
        shot.blendSeconds = 1.0f;
        RunFrames(2);
        // The shot asks for a one-second blend and only two frames have run, so an unreduced blend
        // must still be under way, while a reduced one has already finished.
        EXPECT_EQ(brain.IsBlending(), !reduced);
        const glm::vec3 at = cameraObject.transform().Position();
        if (reduced) {
            EXPECT_FLOAT_EQ(at.y, 10.0f);
        } else {
            // Two frames are about a thirtieth of the blend, so the camera has barely left its
            // starting height of 0 towards the shot's 10.
            EXPECT_LT(at.y, 5.0f);
        }
        // Both objects go before the next round, so that the old shot cannot compete for the new
        // camera.
        engine().Destroy(&cameraObject);
        engine().Destroy(&shotObject);
        RunFrames(1);
    }
}

class HandedLayoutTest : public UiFixture {};

TEST_F(HandedLayoutTest, SideWidgetsChangeSidesBothWaysAndCentredOnesStay) {
    platform::Canvas& canvas = MakeCanvas();
    canvas.gameObject().AddComponent<platform::HandedLayout>();
    platform::RectTransform& settings = MakeRect(canvas, "Settings", {1.0f, 0.0f}, {-20, 24}, {72, 72});
    platform::RectTransform& lobby = MakeRect(canvas, "Lobby", {0.0f, 0.0f}, {20, 24}, {96, 72});
    platform::RectTransform& gold = MakeRect(canvas, "Gold", {0.5f, 0.0f}, {0, 24}, {220, 84});
    RunFrames(1);
    // These are copies taken after a layout frame and before any mirroring; the checks below
    // measure against them.
    const platform::UiRect settingsRight = settings.ScreenRect(), lobbyLeft = lobby.ScreenRect(),
                           goldAt = gold.ScreenRect();

    engine().accessibility().SetLeftHanded(true);
    RunFrames(1);
    // A button added while left-handed is mirrored as it comes.
    platform::RectTransform& upgrade = MakeRect(canvas, "Upgrade", {1.0f, 0.0f}, {-20, 112}, {88, 88});
    RunFrames(1);
    const float width = canvas.CanvasArea().size.x;
    // Mirroring swaps the edges: the new left edge is the canvas width less the old right edge.
    // Settings ended 20 short of the right side, so it now starts at 20 and, being 72 wide, ends
    // at 92.
    EXPECT_FLOAT_EQ(settings.ScreenRect().min.x, width - settingsRight.max().x);
    EXPECT_FLOAT_EQ(settings.ScreenRect().min.y, settingsRight.min.y);
    EXPECT_FLOAT_EQ(lobby.ScreenRect().max().x, width - lobbyLeft.min.x);
    // This button was never laid out right-handed, so its expected place comes from its own
    // offset: 20 in from the right becomes 20 in from the left.
    EXPECT_FLOAT_EQ(upgrade.ScreenRect().min.x, 20.0f);
    EXPECT_EQ(gold.ScreenRect().min, goldAt.min);
    // An odd number of frames, so a layout that flipped its widgets every frame would end on the
    // wrong side.
    RunFrames(3);  // each frame leaves a mirrored widget as it is
    EXPECT_FLOAT_EQ(settings.ScreenRect().min.x, width - settingsRight.max().x);

    engine().accessibility().SetLeftHanded(false);
    RunFrames(1);
    EXPECT_EQ(settings.ScreenRect().min, settingsRight.min);
    EXPECT_EQ(lobby.ScreenRect().min, lobbyLeft.min);
    // Switching back also moves the button that has only ever been shown mirrored, to the side it
    // was made for.
    EXPECT_FLOAT_EQ(upgrade.ScreenRect().max().x, width - 20.0f);
}

}  // namespace
}  // namespace driftwood::testing
