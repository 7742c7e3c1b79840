// A/B samples: the draw, its storage on the device, and the answers.
#include "publisher/ab_testing_manager.hpp"

#include <gtest/gtest.h>

#include "platform/services/random.hpp"
#include "publisher_fixture.hpp"

namespace driftwood::publisher::testing {
namespace {

// Checks how a player gets an A/B sample: the candidates are built from the configured names and
// version, one is picked by a number from 0 up to 1, and the result is kept in the prefs for later
// runs. The fixture tests write prefs or config first and then call Make, because the manager
// works out its answers once per run. RestartEngine followed by Make stands for a new run with the
// same prefs.
class ABTestingManagerTest : public PublisherFixture {
  protected:
    // Goes through the manager's instance on each call, so it still reaches the current manager
    // after a restart.
    ABTestingManager& ab() { return *VKManager::instance->abTestingManager; }
};

TEST(ABTestingManagerPick, EveryCandidateHasAnEqualShareOfTheDraw) {
    const std::vector<std::string> candidates = ABTestingManager::Candidates({"Battle", "upgrade"}, 3);
    ASSERT_EQ(candidates, (std::vector<std::string>{"control", "3-battle", "3-upgrade"}));
    const struct {
        double r;
        const char* sample;
    } cases[] = {{0.0, "control"},     {0.3333, "control"},      {1.0 / 3.0, "3-battle"},
                 {0.6666, "3-battle"}, {2.0 / 3.0, "3-upgrade"}, {0.999999, "3-upgrade"}};
    for (const auto& c : cases) EXPECT_EQ(ABTestingManager::Pick(candidates, c.r), c.sample) << c.r;
    EXPECT_TRUE(ABTestingManager::Candidates({}, 3).empty());
    EXPECT_EQ(ABTestingManager::Pick({}, 0.5), "");
}

TEST_F(ABTestingManagerTest, SampleDrawnOnceAndKeptAcrossRestarts) {
    Make(AdsSetup::NoAds);
    const std::string sample = ab().GetPlayerSample();
    ASSERT_FALSE(sample.empty());
    EXPECT_EQ(prefs().GetString(VKDataManager::PlayerSampleKey), sample);
    // The test accepts whichever sample was drawn and only requires the answers to agree with it,
    // whatever the case of the name asked for.
    EXPECT_EQ(ab().IsPlayerSample("battle"), sample == "1-battle");
    EXPECT_EQ(ab().IsPlayerSample("Battle"), ab().IsPlayerSample("battle"));
    EXPECT_EQ(ab().IsPlayerSample("UPGRADE"), sample == "1-upgrade");

    RestartEngine();
    Make(AdsSetup::NoAds);
    EXPECT_EQ(ab().GetPlayerSample(), sample);
    // Nothing was drawn this time: the engine's generator is where a fresh one starts.
    platform::Random fresh(12345);
    // A draw would have advanced the engine's generator, so its next number would no longer match
    // the first one from a new generator with the same seed.
    EXPECT_EQ(engine().random().Next(), fresh.Next());
}

TEST_F(ABTestingManagerTest, StoredSampleDecidesAndAnswersHoldForTheRun) {
    prefs().SetString(VKDataManager::PlayerSampleKey, "3-upgrade");
    VKConfig config = Config(AdsSetup::NoAds);
    config.ABVersion = 3;
    Make(config, Mediation());
    EXPECT_TRUE(ab().IsPlayerSample("upgrade"));
    EXPECT_FALSE(ab().IsPlayerSample("battle"));
    EXPECT_FALSE(ab().IsPlayerSample("control"));
    // The question about battle was already answered above, so changing the stored value now must
    // not alter that answer.
    prefs().SetString(VKDataManager::PlayerSampleKey, "3-battle");
    EXPECT_FALSE(ab().IsPlayerSample("battle")) << "worked out once per run";
}

TEST_F(ABTestingManagerTest, NoSamplesMeansNoSample) {
    VKConfig config = Config(AdsSetup::NoAds);
    config.ABSamples.clear();
    Make(config, Mediation());
    EXPECT_EQ(ab().GetPlayerSample(), "");
    EXPECT_FALSE(ab().IsPlayerSample("battle"));
    // The key is written even when there is nothing to draw from.
    EXPECT_TRUE(prefs().HasKey(VKDataManager::PlayerSampleKey));
}

TEST_F(ABTestingManagerTest, ForcedSampleOnlyOnDevelopmentBuildsAndNeverStored) {
    for (bool development : {true, false}) {
        SCOPED_TRACE(development);
        // Stored before the restart, so each pass starts a new run that finds the same sample and
        // no answers from the pass before.
        prefs().SetString(VKDataManager::PlayerSampleKey, "1-upgrade");
        RestartEngine();
        VKConfig config = Config(AdsSetup::NoAds);
        config.developmentBuild = development;
        config.ABForcedSample = "Battle";
        Make(config, Mediation());
        // The forced name is given in mixed case and still matches. It replaces the stored sample
        // in the answers only, as the unchanged pref shows.
        EXPECT_EQ(ab().IsPlayerSample("battle"), development);
        EXPECT_EQ(ab().IsPlayerSample("upgrade"), !development);
        EXPECT_EQ(prefs().GetString(VKDataManager::PlayerSampleKey), "1-upgrade");
    }
}

}  // namespace
}  // namespace driftwood::publisher::testing
