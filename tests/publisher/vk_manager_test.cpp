// The facade: one persistent instance per engine, its configuration from content, --no-ads,
// --ab-sample, and the settings panel.
#include "publisher/vk_manager.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/content/content.hpp"
#include "platform/log/capturing_log_sink.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "publisher/ab_testing_manager.hpp"
#include "publisher/setting_manager.hpp"
#include "publisher_fixture.hpp"

namespace driftwood::publisher::testing {
namespace {

// Drives the publisher facade on the fixture's engine: a test builds it with Make or
// VKManager::Create, then reads the ads, A/B and settings objects that hang from it. The facade is
// also reachable through the static VKManager::instance, which goes with its engine, so tests call
// RestartEngine when they need a second facade with other arguments. Publisher content is owned by
// the fixture and lent to the engine, so it has to be handed over again after a restart and before
// the next Create.
class VKManagerTest : public PublisherFixture {
  protected:
    // The game's own content/publisher.json.
    void LoadPublisherContent() {
        std::ifstream in(platform::Content::DefaultDirectory() / "publisher.json");
        ASSERT_TRUE(in) << "content/publisher.json";
        std::stringstream text;
        text << in.rdbuf();
        _content = std::make_unique<platform::Content>();
        ASSERT_TRUE(_content->LoadText("publisher", text.str()));
        // The engine gets a bare pointer while _content keeps the ownership, so one loaded content
        // can serve several engines in turn.
        engine().services().content = _content.get();
    }
    std::unique_ptr<platform::Content> _content;
};

TEST_F(VKManagerTest, OnePersistentInstancePerEngine) {
    VKManager& facade = Make(AdsSetup::NoAds);
    EXPECT_EQ(VKManager::instance, &facade);
    // A second Create on the same engine hands back the facade that is already there.
    EXPECT_EQ(&VKManager::Create(engine(), true), &facade);
    ASSERT_NE(facade.adsManager, nullptr);
    ASSERT_NE(facade.abTestingManager, nullptr);
    ASSERT_NE(facade.settingManager, nullptr);
    engine().DestroySceneObjects();  // a scene change
    RunFrames(1);
    EXPECT_EQ(VKManager::instance, &facade);

    // The old facade goes with its engine, so the static pointer is null until Make builds the
    // next one.
    RestartEngine();
    EXPECT_EQ(VKManager::instance, nullptr);
    Make(AdsSetup::NoAds);
    ASSERT_NE(VKManager::instance, nullptr);
    EXPECT_EQ(&VKManager::instance->engine(), &engine());
}

TEST_F(VKManagerTest, ConfigurationFromContentAndNoAds) {
    LoadPublisherContent();
    platform::ScopedLogCapture log(false);
    VKManager& facade = VKManager::Create(engine(), false);
    EXPECT_FALSE(facade.vkConfig.AndroidRewarded.empty());
    EXPECT_FALSE(facade.vkConfig.ABSamples.empty());
    ASSERT_NE(facade.adsManager->mediationSdk(), nullptr);
    EXPECT_GT(facade.adsManager->mediationSdk()->settings().rewarded.duration, 0.0);
    // Checked before the restart, because the same capture goes on into the no-ads half, where a
    // warning is expected.
    EXPECT_EQ(log.Count(platform::LogLevel::Warn), 0u);

    RestartEngine();
    engine().services().content = _content.get();
    VKManager& noAds = VKManager::Create(engine(), true);
    EXPECT_FALSE(noAds.vkConfig.HasAnyAdUnit());
    EXPECT_EQ(noAds.adsManager->mediationSdk(), nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warn, "[Ads] not init"));
    int calls = 0;
    // The callback adds 10 for a reward and 1 for a refusal, so a total of 1 means one call with
    // false; two refusals would give 2.
    EXPECT_FALSE(noAds.adsManager->ShowRewarded([&](bool v) { calls += v ? 10 : 1; }));
    EXPECT_EQ(calls, 1);
}

TEST_F(VKManagerTest, PlayedSampleOverridesTheDrawInAnyBuildAndStoresNothing) {
    LoadPublisherContent();
    struct Case {
        const char* played;
        const char* sample;  // what the run plays; "" for the stored draw
        bool warns;
    };
    for (const Case& c : {Case{"battle", "1-battle", false}, Case{"upgrade", "1-upgrade", false},
                          Case{"control", "control", false}, Case{"treasure", "", true}}) {
        SCOPED_TRACE(c.played);
        // Written before the restart, so each case's facade starts with "1-upgrade" as the stored
        // draw.
        prefs().SetString(VKDataManager::PlayerSampleKey, "1-upgrade");
        RestartEngine();
        engine().services().content = _content.get();
        platform::ScopedLogCapture log(false);
        VKManager& facade = VKManager::Create(engine(), true, c.played);
        // Switched off before the sample is asked for: the played sample has to hold outside
        // development builds too.
        facade.vkConfig.developmentBuild = false;
        // For "treasure" the sample is empty, so the stored "1-upgrade" is expected along with a
        // warning; for "battle" it is "1-battle" and no warning.
        const std::string expected = *c.sample ? c.sample : "1-upgrade";
        EXPECT_EQ(facade.abTestingManager->GetPlayerSample(), expected);
        EXPECT_EQ(facade.abTestingManager->IsPlayerSample("battle"), expected == "1-battle");
        EXPECT_EQ(facade.abTestingManager->IsPlayerSample("upgrade"), expected == "1-upgrade");
        EXPECT_EQ(log.Contains(platform::LogLevel::Warn, "is not one of this test's"), c.warns);
        // The override lasts for the run only; the stored draw must read as it did before.
        EXPECT_EQ(prefs().GetString(VKDataManager::PlayerSampleKey), "1-upgrade");
    }
}

TEST_F(VKManagerTest, SettingsPanelOpensAndCloses) {
    SettingManager& settings = *Make(AdsSetup::NoAds).settingManager;
    EXPECT_FALSE(settings.IsShown());
    settings.Show();
    ASSERT_TRUE(settings.IsShown());
    const std::string version = settings.tVersion->text;
    // rfind with position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(version.rfind("v", 0), 0u);
    EXPECT_NE(version.find(std::string("  sdk") + VKConfig::VERSION), std::string::npos);
    EXPECT_NE(version.find(" (" + VKManager::instance->abTestingManager->GetPlayerSample() + ")"),
              std::string::npos);

    EXPECT_TRUE(settings.bClose->Click());
    EXPECT_FALSE(settings.IsShown());
    settings.Show();
    EXPECT_TRUE(settings.bCloseBlackBG->Click()) << "a tap beside the panel";
    EXPECT_FALSE(settings.IsShown());
}

}  // namespace
}  // namespace driftwood::publisher::testing
