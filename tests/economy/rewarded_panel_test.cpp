// RewardedPanel: the offers it knows, opening and fading, and one answer per offer: watched to
// the end, cut short, no advertisement ready, no publisher layer, closed by either button.
#include "economy/rewarded_panel.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "platform/log/capturing_log_sink.hpp"
#include "platform/resources/resources.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "publisher/ad_screen.hpp"
#include "publisher/publisher_fixture.hpp"
#include "scenes/templates/unlock_point_templates.hpp"

namespace driftwood::economy {
namespace {

using publisher::SimulatedMediationSettings;
using publisher::testing::AdsSetup;

// Builds the offer panel from its template and drives it through its own buttons, mostly on real
// time because an advertisement can freeze game time. Offer() clears the recorded answer, opens
// the fish offer and waits out the fade; the callback it passes stores the result and counts the
// calls, so a test can tell a missing, early or repeated answer from a right one. Tests that need
// advertisements set up the publisher layer before clicking, since what the watch button answers
// depends on it.
class RewardedPanelTest : public publisher::testing::PublisherFixture {
  protected:
    RewardedPanelTest() {
        scenes::RegisterUnlockPointTemplates(engine().resources());
        platform::GameObject* root = engine().Instantiate(RewardedPanel::kTemplateName);
        panel = root ? root->GetComponent<RewardedPanel>() : nullptr;
    }
    void TearDown() override { engine().DestroyAllObjects(); }

    // Opens the fish offer and records its answer.
    void Offer() {
        answer.reset();
        answers = 0;
        ASSERT_TRUE(panel->Show("FishFactory", [this](bool rewarded) {
            answer = rewarded;
            ++answers;
        }));
        // The fade takes 0.2 s, so 0.3 s leaves the panel fully open. A failed ASSERT in this
        // helper returns from Offer alone; the calling test goes on.
        RunRealtime(0.3);
        ASSERT_TRUE(panel->Visible());
    }

    RewardedPanel* panel = nullptr;
    // Empty means not answered yet, which differs from false, the answer of a declined offer.
    // Comparing it with false therefore fails while it is empty.
    std::optional<bool> answer;
    int answers = 0;
};

TEST_F(RewardedPanelTest, OffersTheThreeFactoriesAndNothingElse) {
    ASSERT_NE(panel, nullptr);
    struct Case {
        const char* key;
        const char* caption;
        const char* icon;
    };
    // Each Show follows the last without a Hide between, so this also checks that an open panel
    // accepts a new offer and swaps its caption and icon.
    for (Case c : {Case{"FishFactory", "Fish Factory", "fish_factory"},
                   Case{"WoodFactory", "Wood Factory", "wood_factory"},
                   Case{"MetalFactory", "Metal Factory", "metal_factory"}}) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(panel->Show(c.key, [](bool) {}));
        EXPECT_EQ(panel->infoText->text, c.caption);
        EXPECT_EQ(panel->iconImage->sprite, c.icon);
        EXPECT_NE(engine().resources().LoadSprite(c.icon), nullptr);
    }
    // Closed first: otherwise the Visible() checks below would see the last good offer instead of
    // the effect of a refused key.
    panel->Hide();
    RunRealtime(0.3);
    // Other building keys are refused, and so is a right name in the wrong case. A refusal returns
    // false, logs one error and leaves the callback uncalled.
    for (const char* key : {"Store", "CrewHR", "fishfactory", ""}) {
        SCOPED_TRACE(key);
        platform::ScopedLogCapture log(false);
        bool called = false;
        EXPECT_FALSE(panel->Show(key, [&](bool) { called = true; }));
        RunRealtime(0.3);
        EXPECT_FALSE(panel->Visible());
        EXPECT_FALSE(called);
        EXPECT_EQ(log.Count(platform::LogLevel::Error), 1u);
    }
}

TEST_F(RewardedPanelTest, StartsHiddenFadesInOverAFifthOfASecondAndTakesNoTapsWhileHidden) {
    RunFrames(1);
    EXPECT_FALSE(panel->Visible());
    EXPECT_FALSE(panel->canvasGroup->blocksRaycasts);
    EXPECT_FALSE(panel->rewardedButton->Click());
    EXPECT_FALSE(panel->closeButton->Click());

    ASSERT_TRUE(panel->Show("WoodFactory", [](bool) {}));
    EXPECT_TRUE(panel->canvasGroup->blocksRaycasts);
    RunRealtime(0.1);
    // Halfway through the fade; the wide band leaves room for easing and frame rounding. Another
    // 0.15 s makes 0.25 s, past the end.
    EXPECT_GT(panel->canvasGroup->alpha, 0.2f);
    EXPECT_LT(panel->canvasGroup->alpha, 0.9f);
    RunRealtime(0.15);
    EXPECT_FLOAT_EQ(panel->canvasGroup->alpha, 1.0f);
}

TEST_F(RewardedPanelTest, EitherCloseButtonDeclinesOnceAndHides) {
    // An advertisement is ready here, so a false answer comes from the close button and not from
    // having nothing to show.
    MakeStarted(AdsSetup::Ready);
    for (bool background : {false, true}) {
        SCOPED_TRACE(background);
        Offer();
        platform::Button& close = background ? *panel->backgroundCloseButton : *panel->closeButton;
        ASSERT_TRUE(close.Click());
        EXPECT_EQ(answer, false);
        EXPECT_FALSE(close.Click()) << "a closing panel takes no more taps";
        RunRealtime(0.3);
        EXPECT_FALSE(panel->Visible());
        EXPECT_EQ(answers, 1);
        EXPECT_FALSE(ads().rewardedVisible);
    }
}

TEST_F(RewardedPanelTest, WatchingAnswersOnceWithWhetherTheAdvertisementRanToTheEnd) {
    using SelfClose = SimulatedMediationSettings::SelfClose;
    struct Case {
        const char* name;
        AdsSetup setup;
        SelfClose close;
        double closeAfter;  // real seconds; 0: closes itself at its end, or nothing shows
        bool shows;
        bool rewarded;
    };
    const Case cases[] = {
        {"watched to the end", AdsSetup::Ready, SelfClose::Headless, 0.0, true, true},
        {"closed early", AdsSetup::Ready, SelfClose::Never, 1.5, true, false},
        {"none ready", AdsSetup::Unready, SelfClose::Headless, 0.0, false, false},
        {"ads switched off", AdsSetup::NoAds, SelfClose::Headless, 0.0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto mediation = Mediation(c.setup);
        mediation.selfClose = c.close;
        panel->facade = &Make(Config(c.setup), mediation);
        RunRealtime(1.2);
        Offer();
        ASSERT_TRUE(panel->rewardedButton->Click());
        EXPECT_EQ(ads().rewardedVisible, c.shows);
        if (c.shows) {
            EXPECT_FALSE(answer.has_value()) << "no answer while the advertisement is on screen";
            EXPECT_TRUE(panel->Visible());
            // Closing at 1.5 s comes before the advertisement's end, so the answer is false; the
            // 3.2 s of the other branch outlast it.
            if (c.closeAfter > 0) {
                RunRealtime(c.closeAfter);
                ASSERT_TRUE(sdk().screen()->closeButton()->Click());
            } else {
                RunRealtime(3.2);
            }
        }
        EXPECT_EQ(answer, c.rewarded);
        EXPECT_EQ(answers, 1);
        RunRealtime(0.3);
        EXPECT_FALSE(panel->Visible());
        // The facade lives across scenes; each case gets its own set-up.
        engine().Destroy(&panel->facade->gameObject());
        RunFrames(1);
    }
}

TEST_F(RewardedPanelTest, WithoutAPublisherLayerWatchingDeclinesAtOnce) {
    // With no global instance, and no facade given to the panel by this test, the click has
    // nothing to ask; the answer must be there before any time passes.
    ASSERT_EQ(publisher::VKManager::instance, nullptr);
    Offer();
    ASSERT_TRUE(panel->rewardedButton->Click());
    EXPECT_EQ(answer, false);
    RunRealtime(0.3);
    EXPECT_FALSE(panel->Visible());
}

}  // namespace
}  // namespace driftwood::economy
