// GameManager on the headless loop: the interstitial routine's pacing with and without an
// advertisement to show, the countdown's texts, battles holding it back, and pause saves.
#include "game/game_manager.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/data_manager.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "publisher/ads_info_view.hpp"
#include "publisher/publisher_fixture.hpp"

namespace driftwood::testing {
namespace {

using game::GameManager;
using publisher::AdsInfoView;
using publisher::testing::AdsSetup;

// Each test calls Build before it touches the pointers below: they are null until then. They own
// nothing, since the engine holds the objects, and they dangle once DestroyAllObjects has run.
class GameManagerTest : public publisher::testing::PublisherFixture {
  protected:
    void Build(AdsSetup setup) {
        publisher::VKManager& facade = MakeStarted(setup);
        if (setup == AdsSetup::Ready) NoPacing();
        auto& canvasObject = engine().CreateObject("Hud");
        canvasObject.AddComponent<platform::Canvas>();
        auto& viewObject = engine().CreateObject("AdsInfoView", &canvasObject.transform());
        text = &engine().CreateObject("Text", &viewObject.transform()).AddComponent<platform::Text>();
        slider = &engine().CreateObject("Slider", &viewObject.transform()).AddComponent<platform::Slider>();
        slider->interactable = false;
        page = &engine()
                    .CreateObject("Loading", &canvasObject.transform())
                    .AddComponent<platform::CanvasGroup>();
        page->alpha = 0;
        view = &viewObject.AddComponent<AdsInfoView>();
        view->remainingTimeText = text;
        view->slider = slider;
        view->loadingPage = page;
        view->facade = &facade;

        auto& root = engine().CreateObject("GameManager");
        // The root stays inactive while the manager's fields are filled in, so that it first
        // becomes active with its data manager, battle flag, view and facade in place.
        root.SetActive(false);
        gm = &root.AddComponent<GameManager>();
        gm->dataManager = std::make_unique<core::DataManager>(engine());
        gm->isBattleMode = &signals().Get<platform::SharedBool>("isBattleMode");
        gm->adsInfoView = view;
        gm->facade = &facade;
        root.SetActive(true);
    }
    void TearDown() override { engine().DestroyAllObjects(); }

    // Game times at which a countdown started (its text first reads "ADS IN 5").
    std::vector<double> CountdownStarts(double gameSeconds) {
        // Steps one frame at a time and looks for the change to "ADS IN 5", so a text that stays
        // for many frames counts once. A countdown already showing that text at the call is not
        // counted. Times are read after the frame, so a start can be noted up to a frame late.
        std::vector<double> starts;
        std::string last = text->text;
        const double end = engine().time().time + gameSeconds;
        // The frame limit ends the loop even if game time stops advancing.
        for (int guard = 0; guard < 200000 && engine().time().time < end; ++guard) {
            RunFrames(1);
            if (text->text == "ADS IN 5" && last != "ADS IN 5") starts.push_back(engine().time().time);
            last = text->text;
        }
        return starts;
    }

    GameManager* gm = nullptr;
    AdsInfoView* view = nullptr;
    platform::Text* text = nullptr;
    platform::Slider* slider = nullptr;
    platform::CanvasGroup* page = nullptr;
};

TEST_F(GameManagerTest, WithNoInterstitialTheCountdownNeverShows) {
    for (AdsSetup setup : {AdsSetup::NoAds, AdsSetup::Unready}) {
        Build(setup);
        EXPECT_TRUE(CountdownStarts(60.0).empty()) << publisher::testing::SetupName(setup);
        // The second Build makes a whole new scene, so the first one must go or two managers would
        // run side by side.
        engine().DestroyAllObjects();
    }
}

TEST_F(GameManagerTest, CountdownsStartElevenGameSecondsApartWhileAnInterstitialIsReady) {
    Build(AdsSetup::Ready);
    std::vector<double> starts = CountdownStarts(40.0);
    // Without this the loop below could pass having compared nothing: with fewer than two starts
    // it has no gap to measure.
    ASSERT_GE(starts.size(), 3u);
    for (std::size_t i = 1; i < starts.size(); ++i) EXPECT_NEAR(starts[i] - starts[i - 1], 11.0, 0.05);
}

TEST_F(GameManagerTest, NoCountdownDuringABattleAndOneASecondAfterIt) {
    Build(AdsSetup::Ready);
    gm->isBattleMode->Set(true);
    EXPECT_TRUE(CountdownStarts(30.0).empty());
    gm->isBattleMode->Set(false);
    const double end = engine().time().time;
    std::vector<double> starts = CountdownStarts(3.0);
    ASSERT_FALSE(starts.empty());
    EXPECT_NEAR(starts.front() - end, 1.0, 0.05);
}

TEST_F(GameManagerTest, CountdownTextsTruncateAndTheLoadingPageGoesWhenNoAdIsShown) {
    // In this setup the manager's own routine starts no countdown, so the one started by hand here
    // is alone on the text.
    Build(AdsSetup::Unready);
    view->Show(5);
    EXPECT_EQ(text->text, "ADS IN 5");
    struct Step {
        double at;
        const char* text;
    };
    double now = 0;
    // Times count from Show, and each run covers only the difference, such as 1.5 - 0.3 = 1.2 s.
    // The texts drop the fraction: at 0.3 s, 4.7 s remain and read 4, where rounding would give 5.
    for (Step s :
         {Step{0.3, "ADS IN 4"}, Step{1.5, "ADS IN 3"}, Step{2.7, "ADS IN 2"}, Step{4.5, "ADS IN 0"}}) {
        RunFor(s.at - now);
        now = s.at;
        EXPECT_EQ(text->text, s.text) << "at " << s.at;
    }
    RunFor(0.8);  // the countdown has run out: the loading page has faded in over the screen
    // This is 4.5 + 0.8 = 5.3 s after Show, 0.3 s past the end; the next run reaches 6.1 s.
    EXPECT_GT(page->alpha, 0.9f);
    EXPECT_TRUE(page->blocksRaycasts);
    EXPECT_FALSE(view->isCompleted());
    RunFor(0.8);  // a second after the end no advertisement is shown: the callback comes at once
    EXPECT_TRUE(view->isCompleted());
    EXPECT_EQ(page->alpha, 0.0f);
    EXPECT_FALSE(page->blocksRaycasts);
}

TEST_F(GameManagerTest, PausingSavesEachTimeAndResumingSavesNothing) {
    Build(AdsSetup::NoAds);
    // Emptied first, so the keys found below can only have been written after this point.
    prefs().DeleteAll();
    engine().SendApplicationPause(true);
    engine().SendApplicationPause(false);
    engine().SendApplicationPause(true);
    // Two pauses and one resume: a save on resuming would make this 3.
    EXPECT_EQ(gm->saveCount(), 2);
    EXPECT_TRUE(prefs().HasKey("groundGoldStack"));
    EXPECT_TRUE(prefs().HasKey("sound"));
}

}  // namespace
}  // namespace driftwood::testing
