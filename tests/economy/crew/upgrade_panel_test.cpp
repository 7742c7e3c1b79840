// The upgrade panel as the raft scene builds it: only for the "upgrade" sample, the badge a second
// after an upgrade becomes affordable, paying with gold, paying with a rewarded advertisement (watched
// or not, or by gold instead where the list names it), the lock of unavailable upgrades, and the tabs.
#include "economy/upgrade_panel.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "crew_test_support.hpp"
#include "economy/upgrade_item.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "publisher/ad_screen.hpp"
#include "publisher/vk_manager.hpp"
#include "scenes/raft/upgrade_panel_setup.hpp"
#include "scenes/ui/ui_factory.hpp"

namespace driftwood::economy::testing {
namespace {

// These tests never call BuildScene, so the base's gm stays null and world() and gold() must not
// be used here. Build makes a separate DataManager, reached through world_ and Gold().
class UpgradePanelTest : public CrewFixture {
  protected:
    // Destroys the objects while world_ still exists. Members go before the base destructor runs,
    // so leaving this to CrewFixture would tear the panel down after its data manager.
    ~UpgradePanelTest() override { engine().DestroyAllObjects(); }

    // Forces one sample and builds the panel on its own canvas. An adFill of 0 gives a run in
    // which no rewarded advertisement can show. Call it once, before Open, Gold or Item.
    UpgradePanel* Build(const char* sample, float adFill = 1.0f) {
        publisher::VKConfig config;
        config.ABVersion = 1;
        config.ABSamples = {"battle", "upgrade"};
        config.ABForcedSample = sample;
        config.developmentBuild = true;
        config.AndroidRewarded = "test-rewarded";
        publisher::SimulatedMediationSettings mediation;
        mediation.initSeconds = 0.1;
        mediation.rewarded = {adFill, 0.2, 2.0, 0.5, 0.0f};
        publisher::VKManager& facade = publisher::VKManager::Create(engine(), config, mediation);
        world_ = std::make_unique<core::DataManager>(engine());
        platform::Canvas& hud = scenes::ui::MakeScreenCanvas(engine(), "Hud", 10);
        UpgradePanel* panel = scenes::BuildUpgradePanel(engine(), hud.gameObject(), &facade);
        // Both pointers are read before the frames run: for the "battle" sample the panel is
        // expected to be gone when Build returns, while its button is still inspected.
        show = panel->showButton.Get();
        badge = panel->notifyObject.Get();
        RunFrames(60);  // the advertisements load
        return panel;
    }
    // Finds an item by the name of the shared integer that holds its level. An unknown name fails
    // the test but still returns the first item, so the caller keeps a valid reference; the list
    // must not be empty.
    UpgradeItem& Item(UpgradePanel& panel, const std::string& level) {
        for (const auto& item : panel.Items())
            if (item->upgradeIndex->Name() == level) return *item;
        ADD_FAILURE() << "no item for " << level;
        return *panel.Items().front();
    }
    platform::SharedInt& Gold() { return world_->playerGoldAmount; }
    // As a player opens it: the tutorial has turned upgrades on, the button is tapped.
    void Open() {
        // Must come before the tap, since the button stays inactive until this flag is set.
        world_->isUpgradeActive.Set(true);
        ASSERT_TRUE(show->Click());
        RunFor(0.25);
    }
    // Counts frames instead of game time, which stands still while an advertisement is up. A part
    // of a frame is rounded up to a whole one.
    void RunRealtime(double seconds) { RunFrames(static_cast<int>(std::ceil(seconds / kFrame))); }
    bool Reported(const std::string& event) {
        const auto events = analytics().Events();
        return std::find(events.begin(), events.end(), event) != events.end();
    }

    std::unique_ptr<core::DataManager> world_;
    // Not owned: the engine's objects, null until Build has run.
    platform::Button* show = nullptr;
    platform::GameObject* badge = nullptr;
};

TEST_F(UpgradePanelTest, PlayersOutsideTheSampleGetNeitherPanelNorButton) {
    platform::Ref<UpgradePanel> panel = Build("battle");
    EXPECT_FALSE(panel);
    EXPECT_FALSE(show->gameObject().activeSelf());
}

TEST_F(UpgradePanelTest, TheButtonShowsWhenTheTutorialTurnsUpgradesOnAndOpensThePanel) {
    UpgradePanel& panel = *Build("upgrade");
    EXPECT_FALSE(show->gameObject().activeSelf());
    world_->isUpgradeActive.Set(true);
    EXPECT_TRUE(show->gameObject().activeSelf());
    ASSERT_TRUE(show->Click());
    RunFor(0.25);
    EXPECT_NEAR(panel.canvasGroup->alpha, 1.0f, 1e-4);
    EXPECT_TRUE(Reported("show_upgrade_panel"));
    EXPECT_NEAR(panel.farmCanvasGroup->alpha, 1.0f, 1e-4);
    panel.ButtonBattle();
    // Checked with no frame in between: switching tabs takes effect at once, unlike opening and
    // hiding the panel, which are given a quarter of a second.
    EXPECT_FLOAT_EQ(panel.battleCanvasGroup->alpha, 1.0f);
    EXPECT_FALSE(panel.farmCanvasGroup->blocksRaycasts);
    EXPECT_EQ(panel.farmButtonImage->sprite, panel.buttonSwitchPassiveSprite);
    panel.Hide();
    RunFor(0.25);
    EXPECT_NEAR(panel.canvasGroup->alpha, 0.0f, 1e-4);
    EXPECT_FALSE(panel.IsOpen());
}

TEST_F(UpgradePanelTest, TheBadgeShowsASecondAfterAnUpgradeBecomesAffordable) {
    UpgradePanel& panel = *Build("upgrade");
    const int cheapest = Item(panel, "selfStackSizeUpgradeIndex").Price();
    Gold().Set(cheapest - 1);
    RunFor(1.1);
    EXPECT_FALSE(badge->activeSelf());
    Gold().Set(cheapest);
    // The two waits bracket the one-second delay: still hidden at 0.9 s, shown by 1.1 s. The same
    // 1.1 s with one gold too little showed nothing.
    RunFor(0.9);
    EXPECT_FALSE(badge->activeSelf());
    RunFor(0.2);
    EXPECT_TRUE(badge->activeSelf());
    // An upgrade that is not available yet is never affordable, whatever the gold.
    Gold().Set(100000);
    EXPECT_FALSE(Item(panel, "swordUpgradeLevel").IsEnoughGold());
    EXPECT_TRUE(Item(panel, "swordUpgradeLevel").lockObject->activeSelf());
    // The lock follows the flag immediately, without a refresh or a frame, and the gold already
    // held then counts.
    world_->canUpgradeSword.Set(true);
    EXPECT_FALSE(Item(panel, "swordUpgradeLevel").lockObject->activeSelf());
    EXPECT_TRUE(Item(panel, "swordUpgradeLevel").IsEnoughGold());
}

TEST_F(UpgradePanelTest, GoldPaysAStepOnlyWhenThereIsEnough) {
    UpgradePanel& panel = *Build("upgrade");
    UpgradeItem& item = Item(panel, "selfStackSizeUpgradeIndex");
    Open();
    const int price = item.Price();
    Gold().Set(price - 1);
    item.RefreshView();
    EXPECT_EQ(item.priceText->color, glm::vec4(1, 0, 0, 1));
    // One gold short, the tap must change neither the gold nor the level.
    item.upgradeButton->Click();
    EXPECT_EQ(Gold().Value(), price - 1);
    EXPECT_EQ(item.upgradeIndex->Value(), 0);
    Gold().Set(price);
    item.upgradeButton->Click();
    EXPECT_EQ(Gold().Value(), 0);
    EXPECT_EQ(item.upgradeIndex->Value(), 1);
    // The text counts from one and the index from zero, so index 1 reads as level 2.
    EXPECT_EQ(item.levelText->text, "LEVEL 2");
    EXPECT_TRUE(Reported("upgrade_selfStackSizeUpgradeIndex"));
    // The bag it names has grown.
    EXPECT_EQ(world_->selfStackSizeUpgradeIndex.Value(), 1);
}

TEST_F(UpgradePanelTest, AFreeStepIsPaidByAWatchedAdvertisementOnly) {
    UpgradePanel& panel = *Build("upgrade");
    UpgradeItem& item = Item(panel, "woodFactoryStackSizeUpgradeIndex");
    world_->canUpgradeWoodStack.Set(true);
    Open();
    // A price of 0 marks a step paid by advertisement. IsEnoughGold is true for it, so it alone
    // does not mean that gold will be taken.
    ASSERT_EQ(item.Price(), 0);
    item.RefreshView();
    EXPECT_TRUE(item.freeInfo->activeSelf());
    EXPECT_TRUE(item.IsEnoughGold());
    ASSERT_TRUE(item.upgradeButton->Click());
    EXPECT_TRUE(Reported("watch_ads_with_upgrade"));
    RunRealtime(0.3);
    // While the advertisement is up, the panel's overlay swallows taps; it must be lifted again
    // once the advertisement ends.
    EXPECT_TRUE(panel.lockObject->blocksRaycasts);
    auto* ad = engine().FindObjectOfType<publisher::AdScreen>();
    ASSERT_NE(ad, nullptr);
    // A Ref turns false when the screen is destroyed, which a raw pointer would not show; the loop
    // below ends on that.
    platform::Ref<publisher::AdScreen> screen = ad;
    // Watched to its end, then closed (game time stands still meanwhile: count real frames).
    for (int frame = 0; frame < 600 && screen; ++frame) {
        RunFrames(1);
        // The frame just run may have destroyed the screen, so it is tested again before use. The
        // close button may be null.
        if (screen && screen->completed())
            if (platform::Button* close = screen->closeButton()) close->Click();
    }
    // Fails if 600 frames were not enough to finish and close the advertisement.
    ASSERT_FALSE(screen);
    RunFrames(2);
    EXPECT_EQ(item.upgradeIndex->Value(), 1);
    EXPECT_FALSE(panel.lockObject->blocksRaycasts);
    EXPECT_FLOAT_EQ(panel.lockObject->alpha, 0.0f);
    EXPECT_FALSE(item.freeInfo->activeSelf());
    EXPECT_EQ(item.levelText->text, "LEVEL 2");
}

TEST_F(UpgradePanelTest, AnAdvertisementThatCannotShowChangesNoLevelAndLiftsTheOverlay) {
    UpgradePanel& panel = *Build("upgrade", 0.0f);
    UpgradeItem& item = Item(panel, "woodFactoryStackSizeUpgradeIndex");
    world_->canUpgradeWoodStack.Set(true);
    Open();
    // The tap itself is accepted even though nothing can be shown; only the outcome differs.
    ASSERT_TRUE(item.upgradeButton->Click());
    RunRealtime(0.5);
    EXPECT_EQ(item.upgradeIndex->Value(), 0);
    EXPECT_FALSE(panel.lockObject->blocksRaycasts);
}

TEST_F(UpgradePanelTest, AnAdvertisementsLevelIsAShortcutThatGoldAlsoBuys) {
    UpgradePanel& panel = *Build("upgrade");
    UpgradeItem& item = Item(panel, "woodFactoryStackSizeUpgradeIndex");
    world_->canUpgradeWoodStack.Set(true);
    ASSERT_EQ(item.Price(), 0);
    // Price() stays 0 for such a level, and the gold that can replace the advertisement is given
    // separately here.
    const int gold = item.GoldInstead();
    ASSERT_GT(gold, 0) << "the shipped list names gold for the wood pile's advertisement level";
    // Short of it: the advertisement's marker, and a tap asks for the advertisement.
    Gold().Set(gold - 1);
    Open();
    EXPECT_TRUE(item.freeInfo->activeSelf());
    // Holding it: the price shows, and a tap pays it with no advertisement.
    Gold().Set(gold + 5);
    item.RefreshView();
    EXPECT_FALSE(item.freeInfo->activeSelf());
    EXPECT_EQ(item.priceText->text, std::to_string(gold));
    ASSERT_TRUE(item.upgradeButton->Click());
    EXPECT_EQ(item.upgradeIndex->Value(), 1);
    // Only the named sum is taken: gold + 5 held, gold paid, 5 left.
    EXPECT_EQ(Gold().Value(), 5);
    EXPECT_FALSE(Reported("watch_ads_with_upgrade"));
    EXPECT_EQ(engine().FindObjectOfType<publisher::AdScreen>(), nullptr);
}

}  // namespace
}  // namespace driftwood::economy::testing
