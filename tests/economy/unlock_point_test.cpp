// UnlockPoint: paying coin by coin, the price and gauge as coins land, the marker's reaction to
// the player, battles, the focus camera, unlocking and saving, restarts, and the rewarded path
// through the offer panel and the publisher facade.
#include "economy/unlock_point.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "core/channel_names.hpp"
#include "core/record_list.hpp"
#include "economy/rewarded_panel.hpp"
#include "economy_test_support.hpp"
#include "platform/camera/virtual_camera.hpp"
#include "platform/content/content.hpp"
#include "platform/log/capturing_log_sink.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "publisher/ad_screen.hpp"
#include "publisher/publisher_fixture.hpp"
#include "scenes/templates/unlock_point_templates.hpp"
#include "stacks/stack_settings.hpp"

namespace driftwood::economy {
namespace {

using platform::Ref;
using testing::TestCrew;

// The publisher tests' ad set-ups, reachable from an economy fixture.
struct Ads : publisher::testing::PublisherFixture {
    using PublisherFixture::Config;
    using PublisherFixture::Mediation;
};

// Built-in designer values of the template (the fixture loads no content).
constexpr float kDelivery = scenes::UnlockPointSettings{}.itemDeliveryDelay;
constexpr float kTarget = scenes::UnlockPointSettings{}.targetScale.x;

// Runs unlock points on four bare slots against a real world state, so that paying, unlocking and
// saving go through DataManager. A test places a point, makes a player with gold far away and
// walks him onto the slot; the point then takes him as its owner and coins leave the wallet tick
// by tick. Events are collected in unlockedSlots and steppedOn. Tables call Reset after each case,
// which also wipes the saved prefs, so no case starts from the world another one saved.
class UnlockPointTest : public testing::EconomyFixture {
  protected:
    static constexpr int kSlots = 4;

    UnlockPointTest() {
        // The templates share the wiring object itself, so a facade put into it later by MakeAds
        // still reaches points placed after that.
        scenes::RegisterUnlockPointTemplates(engine().resources(), wiring);
        BuildWorld();
        _counted += signals().GetIntChannel(core::ChannelNames::UnlockEvent).Register([this](int slot) {
            unlockedSlots.push_back(slot);
        });
        _counted += signals().GetSignalChannel(core::ChannelNames::OwnerTriggerEvent).Register([this] {
            ++steppedOn;
        });
    }

    // Slots 10 m apart along x, then the world of a first run (or the saved one) built on them.
    void BuildWorld() {
        slots.clear();
        for (int i = 0; i < kSlots; ++i) {
            platform::GameObject& slot = engine().CreateObject("Slot" + std::to_string(i));
            slot.transform().SetPosition({10.0f * static_cast<float>(i), 0, 0});
            slots.emplace_back(&slot);
        }
        // Slots come before Init: after a restart the saved points are rebuilt on them, and the
        // restart test looks for one under slot 1.
        world->SetSlots(slots);
        world->Init({});
    }

    // A fresh first run, for the next case of a table.
    void Reset() {
        // Objects go first, while the world their points refer to still exists; the prefs must be
        // empty before BuildWorld, or the last case's save would be loaded.
        engine().DestroyAllObjects();
        prefs().DeleteAll();
        unlockedSlots.clear();
        steppedOn = 0;
        world = std::make_unique<core::DataManager>(engine());
        BuildWorld();
    }

    // Opens a point the way the tutorial does, from a designer entry of the test's own.
    UnlockPoint* Place(int slot, int price, const char* key = "FishFactory", bool rewarded = false,
                       int paid = 0) {
        // A deque keeps earlier entries at their address while more are added. Mind the order of
        // the data fields: the paid amount comes before the price, the reverse of this function's
        // parameters.
        core::UnlockPointObject& entry = entries.emplace_back();
        *entry.data = {slot, paid, price, key, rewarded};
        auto* point = dynamic_cast<UnlockPoint*>(world->CreateUnlockPoint(entry));
        EXPECT_NE(point, nullptr);
        if (point) point->dataManager = world.get();
        return point;
    }

    glm::vec3 On(int slot) const { return slots[static_cast<std::size_t>(slot)]->transform().Position(); }

    // The player with `gold` coins, standing far away.
    TestCrew MakePlayerWithGold(int gold) {
        // The gold is set after MakePlayer, which empties the player's record and runs one frame,
        // and before he walks in, so no coin is taken ahead of the test's own MoveTo.
        TestCrew player = MakePlayer();
        world->playerGoldAmount.Set(gold);
        return player;
    }

    static float BackgroundScale(const UnlockPoint& point) {
        return point.backgroundImages.front()->transform().LocalScale().x;
    }

    std::vector<Ref<platform::GameObject>> slots;
    std::deque<core::UnlockPointObject> entries;
    // What the scene would hand the templates (the rewarded tests add a facade).
    std::shared_ptr<scenes::SceneWiring> wiring = std::make_shared<scenes::SceneWiring>();
    std::vector<int> unlockedSlots;
    int steppedOn = 0;

  private:
    platform::SubscriptionBag _counted;
};

TEST_F(UnlockPointTest, APointIsPaidInItemDeliveryDelaySecondsWhateverItsPrice) {
    for (int price : {1, 4, 10, 25}) {
        SCOPED_TRACE(price);
        UnlockPoint* point = Place(0, price);
        TestCrew player = MakePlayerWithGold(100);
        MoveTo(player, On(0));
        const double start = engine().time().time;
        ASSERT_TRUE(RunUntil([&] { return point->data->paidAmount == price; }, 2 * kDelivery));
        // Each tick ends on the first frame past its share of the delay; the first is joined midway.
        const double tick = std::ceil(kDelivery / price / kFrame - 1e-6) * kFrame;
        EXPECT_NEAR(engine().time().time - start, price * tick, tick + 2 * kFrame);
        // Rounding each tick up to a whole frame can add nearly a frame per coin, which grows with
        // the price: if a tick of 2.3 frames became 3, 25 coins would lose 17.5 frames. The sum
        // has to stay within 0.2 s of the delay.
        EXPECT_LT(price * tick, kDelivery + 0.2);
        EXPECT_EQ(world->playerGoldAmount.Value(), 100 - price);
        Reset();
    }
}

TEST_F(UnlockPointTest, PaidPointUnlocksHalfASecondAfterTheLastCoinBuildsSavesAndGoes) {
    // A Ref turns false once its point is destroyed, so the test can ask whether the point is
    // gone; a raw pointer could not tell.
    Ref<UnlockPoint> point = Place(2, 5, "Store");
    TestCrew player = MakePlayerWithGold(5);
    MoveTo(player, On(2));
    // The amount rises when a coin leaves the wallet, so the half second is measured from here and
    // not from the last landing. Checks at 0.45 s and 0.55 s bracket it.
    ASSERT_TRUE(RunUntil([&] { return point->data->paidAmount == 5; }, 3.0));
    RunFor(0.45);
    ASSERT_TRUE(point);
    EXPECT_TRUE(world->store.list.empty());
    RunFor(0.1);
    EXPECT_FALSE(point);
    ASSERT_EQ(world->store.list.size(), 1u);
    EXPECT_EQ(world->store.list[0]->slotID, 2);
    EXPECT_TRUE(world->unlockPoint.list.empty());
    EXPECT_EQ(unlockedSlots, std::vector<int>{2});
    // Saved right away: the stored world has the store and no open point.
    EXPECT_NE(prefs().GetString("storeData", "").find("\"slotID\":2"), std::string::npos);
    EXPECT_EQ(prefs().GetString("unlockPointData", ""), "{\"list\":[]}");
    EXPECT_EQ(prefs().GetInt("playerGoldAmount", -1), 0);
}

TEST_F(UnlockPointTest, AFreeOrAlreadyPaidPointUnlocksWithoutThePlayer) {
    struct Case {
        int price, paid;
    };
    // Free, and already paid in full: neither has anything left to pay, so the half second runs
    // from placing the point and no player is made.
    for (Case c : {Case{0, 0}, Case{5, 5}}) {
        SCOPED_TRACE(c.price);
        Ref<UnlockPoint> point = Place(1, c.price, "FishFactory", false, c.paid);
        RunFor(0.45);
        EXPECT_TRUE(point);
        RunFor(0.1);
        EXPECT_FALSE(point);
        EXPECT_EQ(world->factory.list.size(), 1u);
        Reset();
    }
}

TEST_F(UnlockPointTest, ThreeCoinsOnAPriceOfTenCountDownAsTheyLandAndStayWhenThePlayerLeaves) {
    UnlockPoint* point = Place(0, 10);
    EXPECT_EQ(point->resourcesText->text, "10");
    TestCrew player = MakePlayerWithGold(3);
    MoveTo(player, On(0));
    // Four ticks for three coins: three empty the wallet and a further one finds nothing. The paid
    // amount moves at once, while the price text waits for the coins to land, 10 - 3 = 7, and the
    // gauge aims at 3 / 10.
    RunFor(4 * kDelivery / 10);
    EXPECT_EQ(point->data->paidAmount, 3);
    EXPECT_EQ(world->playerGoldAmount.Value(), 0);
    RunFor(0.5);  // the last coin lands
    EXPECT_EQ(point->resourcesText->text, "7");
    EXPECT_FLOAT_EQ(point->targetFillAmount(), 0.3f);
    EXPECT_EQ(point->stack->LandedCount(), 3);
    RunFor(kDelivery);  // the ticks go on with nothing to take
    EXPECT_EQ(point->data->paidAmount, 3);

    MoveTo(player, kAway);
    // Exactly the missing seven. None is taken while the player is away; on his return they bring
    // the paid amount to ten, leave the wallet at zero and unlock the point.
    world->playerGoldAmount.Set(7);
    RunFor(2 * kDelivery);
    EXPECT_EQ(point->data->paidAmount, 3);
    Ref<UnlockPoint> alive(point);
    MoveTo(player, On(0));
    ASSERT_TRUE(RunUntil([&] { return !alive; }, 2 * kDelivery));
    EXPECT_EQ(world->playerGoldAmount.Value(), 0);
    EXPECT_EQ(world->factory.list.size(), 1u);
}

TEST_F(UnlockPointTest, TheGaugeClimbsToThePaidShareWithoutOvershooting) {
    UnlockPoint* point = Place(0, 4);
    TestCrew player = MakePlayerWithGold(2);
    MoveTo(player, On(0));
    float last = 0.0f;
    // Checked on each frame, since a gauge that dips, or jumps past its target and settles back,
    // would pass a check at the end. Two coins of four put the target at 0.5, which must be met
    // within 120 frames.
    for (int frame = 0; frame < 120; ++frame) {
        RunFrames(1);
        const float fill = point->fillImage->fillAmount();
        EXPECT_GE(fill, last) << frame;
        EXPECT_LE(fill, point->targetFillAmount() + 1e-6f) << frame;
        last = fill;
    }
    EXPECT_FLOAT_EQ(last, 0.5f);
}

TEST_F(UnlockPointTest, TheMarkerGrowsOnlyForAPlayerWhoCanPayAndAlwaysShrinksBack) {
    struct Case {
        const char* name;
        int gold;
        bool rewarded;
        float grown;
    };
    for (Case c : {Case{"no gold", 0, false, UnlockPoint::kRestScale}, Case{"gold", 5, false, kTarget},
                   Case{"advertisement offer, no gold", 0, true, kTarget}}) {
        SCOPED_TRACE(c.name);
        // At a price of 50 five coins cannot finish the payment, and 0.3 s is under the second an
        // offer waits, so the point is still there and no panel opens while the scale is measured.
        UnlockPoint* point = Place(0, 50, "FishFactory", c.rewarded);
        TestCrew player = MakePlayerWithGold(c.gold);
        EXPECT_FLOAT_EQ(BackgroundScale(*point), UnlockPoint::kRestScale);
        MoveTo(player, On(0));
        RunFor(0.3);
        EXPECT_EQ(steppedOn, 1);
        EXPECT_EQ(point->owner(), player.owner);
        EXPECT_NEAR(BackgroundScale(*point), c.grown, 1e-4f);
        MoveTo(player, kAway);
        RunFor(0.3);
        EXPECT_EQ(point->owner(), nullptr);
        EXPECT_NEAR(BackgroundScale(*point), UnlockPoint::kRestScale, 1e-4f);
        Reset();
    }
}

TEST_F(UnlockPointTest, BotCrewWalkingOverAPointChangeNothing) {
    UnlockPoint* point = Place(0, 3);
    // Enough for the price, so what keeps the point unpaid is who stands on it. The bot's body
    // carries the same Player tag as the player's but lacks the owner component.
    world->playerGoldAmount.Set(10);
    TestCrew bot = MakeBot("Bot");
    MoveTo(bot, On(0));
    RunFor(2 * kDelivery);
    EXPECT_EQ(steppedOn, 0);
    EXPECT_EQ(point->owner(), nullptr);
    EXPECT_EQ(point->data->paidAmount, 0);
    EXPECT_FLOAT_EQ(BackgroundScale(*point), UnlockPoint::kRestScale);
}

TEST_F(UnlockPointTest, ABattleHoldsPaymentAndHidesTheOverlayUntilItEnds) {
    UnlockPoint* point = Place(0, 10);
    TestCrew player = MakePlayerWithGold(20);
    MoveTo(player, On(0));
    // About three coins; the exact count depends on where in a tick the player arrived, so the
    // later checks build on paidBefore.
    RunFor(3 * kDelivery / 10);
    const int paidBefore = point->data->paidAmount;
    ASSERT_GT(paidBefore, 0);

    signals().GetSignalChannel(core::ChannelNames::BattleStartedEvent).Raise();
    EXPECT_FALSE(point->canvas->enabled());
    RunFor(2 * kDelivery);
    EXPECT_EQ(point->data->paidAmount, paidBefore);

    signals().GetSignalChannel(core::ChannelNames::BattleEndEvent).Raise();
    EXPECT_TRUE(point->canvas->enabled());
    RunFor(kDelivery / 10 + kFrame);
    EXPECT_EQ(point->data->paidAmount, paidBefore + 1);
    // A second end (or one without a start) does not run the payment twice.
    signals().GetSignalChannel(core::ChannelNames::BattleEndEvent).Raise();
    // Three more ticks make 1 + 3 = 4 coins since the battle. A second payment loop would take two
    // coins a tick and end near paidBefore + 7.
    RunFor(3 * kDelivery / 10 + kFrame);
    EXPECT_EQ(point->data->paidAmount, paidBefore + 4);
}

TEST_F(UnlockPointTest, AGoldPointHoldsTheViewForASecondOfRealTimeAndAnOfferNever) {
    struct Case {
        bool rewarded;
        bool liveAtStart;
    };
    for (Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.rewarded);
        UnlockPoint* point = Place(0, 50, "FishFactory", c.rewarded);
        platform::VirtualCamera& shot = *point->focusCamera;
        EXPECT_EQ(shot.IsActiveAndEnabled(), c.liveAtStart);
        // Game time frozen (an advertisement on screen): the shot still ends on time.
        engine().SetTimeScale(0.0);
        // Frames still advance real time when the time scale is zero. The shot is checked at about
        // 0.9 s and 1.1 s, either side of its second; an offer's camera is off from the start.
        RunFrames(static_cast<int>(0.9 / kFrame));
        EXPECT_EQ(shot.IsActiveAndEnabled(), c.liveAtStart);
        RunFrames(static_cast<int>(0.2 / kFrame));
        EXPECT_FALSE(shot.IsActiveAndEnabled());
        engine().SetTimeScale(1.0);
        Reset();
    }
}

TEST_F(UnlockPointTest, ARewardedPointShowsItsGoodsIconAndBadgeInsteadOfAPrice) {
    struct Case {
        const char* key;
        bool rewarded;
        const char* icon;
    };
    for (Case c : {Case{"FishFactory", true, "OrderIcons/Fish"},
                   Case{"MetalFactory", true, "OrderIcons/Metal"}, Case{"Store", false, ""}}) {
        SCOPED_TRACE(c.key);
        UnlockPoint* point = Place(0, 30, c.key, c.rewarded);
        EXPECT_EQ(point->textParent->activeSelf(), !c.rewarded);
        EXPECT_EQ(point->rewardedObject->activeSelf(), c.rewarded);
        EXPECT_EQ(point->itemImage->sprite, c.icon);
        Reset();
    }
}

TEST_F(UnlockPointTest, AnUnknownKeyIsLoggedAndThePointStillGoesAndSaves) {
    platform::ScopedLogCapture log(false);
    // Free, so it unlocks by itself after half a second. The unknown key is logged, yet the event
    // is still raised and the point leaves the save, so the next start does not bring it back.
    Ref<UnlockPoint> point = Place(3, 0, "Lighthouse");
    RunFor(0.6);
    EXPECT_FALSE(point);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Missing unlock item key Lighthouse"));
    EXPECT_TRUE(world->unlockPoint.list.empty());
    EXPECT_EQ(unlockedSlots, std::vector<int>{3});
    EXPECT_EQ(prefs().GetString("unlockPointData", ""), "{\"list\":[]}");
}

TEST_F(UnlockPointTest, AfterARestartThePaidPartStaysButTheCoinsOnTheMarkerDoNot) {
    UnlockPoint* point = Place(1, 10);
    TestCrew player = MakePlayerWithGold(3);
    MoveTo(player, On(1));
    RunFor(kDelivery);
    ASSERT_EQ(point->data->paidAmount, 3);
    world->SaveToPrefsStore();

    // The prefs outlive the engine; the templates and the world do not, so both are set up again.
    // The player, the old point and the old slots are not used past this line.
    RestartEngine();
    scenes::RegisterItemTemplates(engine().resources());
    scenes::RegisterStationTemplates(engine().resources());
    scenes::RegisterEconomyTemplates(engine().resources());
    scenes::RegisterUnlockPointTemplates(engine().resources());
    world = std::make_unique<core::DataManager>(engine());
    BuildWorld();
    auto* rebuilt = slots[1]->GetComponentInChildren<UnlockPoint>();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->data->paidAmount, 3);
    EXPECT_EQ(rebuilt->resourcesText->text, "7");
    // The coins on the marker are not brought back; the text and the gauge follow from the paid
    // amount alone, 10 - 3 = 7 and 3 / 10.
    EXPECT_EQ(rebuilt->stack->Count(), 0);
    RunFor(0.5);
    EXPECT_FLOAT_EQ(rebuilt->fillImage->fillAmount(), 0.3f);
}

// ---- The rewarded path ----

class RewardedUnlockPointTest : public UnlockPointTest {
  protected:
    using AdsSetup = publisher::testing::AdsSetup;

    // Call before Place, so that the facade is in the wiring when the point is built. The default
    // lets the advertisement close itself at its end; Never leaves that to the test.
    void MakeAds(AdsSetup setup, publisher::SimulatedMediationSettings::SelfClose close =
                                     publisher::SimulatedMediationSettings::SelfClose::Headless) {
        auto mediation = Ads::Mediation(setup);
        mediation.selfClose = close;
        wiring->facade = &publisher::VKManager::Create(engine(), Ads::Config(setup), mediation);
        RunFrames(static_cast<int>(1.2 / kFrame));  // started and loaded
    }

    RewardedPanel* Panel() { return engine().FindObjectOfType<RewardedPanel>(true); }
    bool Offered() { return Panel() && Panel()->Visible(); }
};

TEST_F(RewardedUnlockPointTest, TheOfferOpensAfterOneSecondOfStandingAndGoldIsNeverTaken) {
    MakeAds(AdsSetup::Ready);
    UnlockPoint* point = Place(0, 20, "WoodFactory", true);
    TestCrew player = MakePlayerWithGold(50);
    MoveTo(player, On(0));
    // 0.9 s is short of the second and 1.15 s is past it. The 50 coins would cover the price of
    // 20, so an untouched wallet shows that an offer takes no gold. On an offer the gauge follows
    // the standing time, hence a target of 1.0 once the panel opens.
    RunFor(0.9);
    EXPECT_FALSE(Offered());
    RunFor(0.25);
    ASSERT_TRUE(Offered());
    EXPECT_EQ(Panel()->infoText->text, "Wood Factory");
    EXPECT_EQ(Panel()->iconImage->sprite, "wood_factory");
    EXPECT_FLOAT_EQ(point->targetFillAmount(), 1.0f);
    EXPECT_EQ(world->playerGoldAmount.Value(), 50);
    EXPECT_EQ(point->data->paidAmount, 0);
}

TEST_F(RewardedUnlockPointTest, SteppingOffBeforeTheSecondResetsTheCountAndTheGauge) {
    MakeAds(AdsSetup::Ready);
    UnlockPoint* point = Place(0, 20, "FishFactory", true);
    TestCrew player = MakePlayerWithGold(0);
    MoveTo(player, On(0));
    RunFor(0.85);
    EXPECT_GT(point->fillImage->fillAmount(), 0.6f);
    MoveTo(player, kAway);
    RunFor(0.2);
    EXPECT_FLOAT_EQ(point->targetFillAmount(), 0.0f);
    EXPECT_FLOAT_EQ(point->fillImage->fillAmount(), 0.0f);
    MoveTo(player, On(0));
    // Had the first 0.85 s been kept, the offer would open about 0.15 s into this stay; it must
    // still be closed at 0.9 s and open at 1.15 s.
    RunFor(0.9);
    EXPECT_FALSE(Offered()) << "the count starts again from nothing";
    RunFor(0.25);
    EXPECT_TRUE(Offered());
}

TEST_F(RewardedUnlockPointTest, DecliningWhileStandingBringsTheOfferBackASecondLater) {
    // Closing the panel, or asking for an advertisement when none is ready, both decline.
    struct Case {
        const char* name;
        AdsSetup setup;
        bool watch;
    };
    for (Case c : {Case{"closed", AdsSetup::Ready, false}, Case{"no ad ready", AdsSetup::Unready, true}}) {
        SCOPED_TRACE(c.name);
        MakeAds(c.setup);
        Ref<UnlockPoint> point = Place(0, 20, "MetalFactory", true);
        TestCrew player = MakePlayerWithGold(0);
        MoveTo(player, On(0));
        ASSERT_TRUE(RunUntil([&] { return Offered(); }, 1.5));
        if (c.watch)
            ASSERT_TRUE(Panel()->rewardedButton->Click());
        else
            ASSERT_TRUE(Panel()->closeButton->Click());
        // The new second counts from the decline: 0.3 s lets the panel fade out, 0.9 s is still
        // too soon, and by 1.2 s the offer is back.
        RunFor(0.3);
        EXPECT_FALSE(Offered());
        EXPECT_TRUE(point);
        RunFor(0.6);
        EXPECT_FALSE(Offered());
        RunFor(0.3);
        EXPECT_TRUE(Offered());
        EXPECT_TRUE(world->factory.list.empty());
        Reset();
    }
}

TEST_F(RewardedUnlockPointTest, AnAdvertisementWatchedToTheEndUnlocksAndOneCutShortDoesNot) {
    using SelfClose = publisher::SimulatedMediationSettings::SelfClose;
    struct Case {
        const char* name;
        SelfClose close;
        double closeAfter;  // real seconds; 0: it closes itself at its end
        bool unlocked;
    };
    for (Case c :
         {Case{"watched", SelfClose::Headless, 0.0, true}, Case{"cut short", SelfClose::Never, 1.5, false}}) {
        SCOPED_TRACE(c.name);
        MakeAds(AdsSetup::Ready, c.close);
        Ref<UnlockPoint> point = Place(0, 20, "FishFactory", true);
        TestCrew player = MakePlayerWithGold(0);
        MoveTo(player, On(0));
        ASSERT_TRUE(RunUntil([&] { return Offered(); }, 1.5));
        ASSERT_TRUE(Panel()->rewardedButton->Click());
        publisher::AdsManager& ads = *publisher::VKManager::instance->adsManager;
        ASSERT_TRUE(ads.rewardedVisible);
        // Game time stands still during the advertisement, so the waits below count frames, which
        // carry real time: 1.5 s falls before its end and 3.2 s after it.
        EXPECT_EQ(engine().time().timeScale, 0.0);
        if (c.closeAfter > 0) {
            RunFrames(static_cast<int>(c.closeAfter / kFrame));
            ASSERT_TRUE(ads.mediationSdk()->screen()->closeButton()->Click());
        } else {
            RunFrames(static_cast<int>(3.2 / kFrame));
        }
        ASSERT_FALSE(ads.rewardedVisible);
        RunFrames(2);
        // Point, building and event change together: all three for a reward, none for an
        // advertisement cut short.
        EXPECT_EQ(!point, c.unlocked);
        EXPECT_EQ(world->factory.list.size(), c.unlocked ? 1u : 0u);
        EXPECT_EQ(unlockedSlots.size(), c.unlocked ? 1u : 0u);
        Reset();
    }
}

TEST_F(RewardedUnlockPointTest, AnOfferForABuildingThePanelDoesNotSellNeverOpensAndStays) {
    MakeAds(AdsSetup::Ready);
    platform::ScopedLogCapture log(false);
    Ref<UnlockPoint> point = Place(0, 20, "Store", true);
    TestCrew player = MakePlayerWithGold(0);
    MoveTo(player, On(0));
    RunFor(3.0);
    EXPECT_FALSE(Offered());
    // One error in three seconds of standing: the refused offer is not tried again each second.
    // The gauge stays full, isOffering is false, and the point is left in place.
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1u);
    EXPECT_TRUE(point);
    EXPECT_FLOAT_EQ(point->fillImage->fillAmount(), 1.0f);
    EXPECT_FALSE(point->isOffering());
}

TEST(UnlockPointSettingsTest, TheShippedValuesReadCleanlyAndThePileHoldsEveryPrice) {
    platform::SignalRegistry registry;
    platform::Content content(&registry);
    ASSERT_TRUE(content.LoadDirectory(platform::Content::DefaultDirectory()));
    const scenes::UnlockPointSettings s = scenes::UnlockPointSettings::Read(&content);
    core::UnlockPointHolder holder;
    holder.Load(content);
    EXPECT_TRUE(content.Errors().empty()) << ::testing::PrintToString(content.Errors());
    const int pile = stacks::StackSettings::Read(&content, "goldPayment").itemLimit;
    // Each gold piece paid lies as one item on the pile, so with a price above the pile's limit
    // the coins could not all find room.
    for (core::UnlockPointObject* entry : holder.Entries()) EXPECT_LE(entry->data->unlockGoldAmount, pile);
    // A point is paid at a steady walk's pace: long enough to see, short enough not to bore.
    EXPECT_GE(s.itemDeliveryDelay, 0.5f);
    EXPECT_LE(s.itemDeliveryDelay, 3.0f);
    EXPECT_GT(s.targetScale.x, UnlockPoint::kRestScale);
}

TEST(UnlockPointSettingsTest, ASlipNamesItsFieldAndTheBuiltInValueIsKept) {
    platform::ScopedLogCapture quiet(false);
    platform::Content content;
    ASSERT_TRUE(content.LoadText("unlock", R"({"unlockPoint": {
        "itemDeliveryDelay": 0, "fillInterval": 0.05, "fillAmount": 2, "targetScale": [2, 2, 2],
        "animationDuration": -1, "focusDuration": 1.5, "focusOffset": [0, 8, -6] }})"));
    // Zero, 2 and -1 are refused for their fields, which keep the built-in values, while good
    // fields of the same object are read as written. Three errors in all means the two vectors
    // were accepted too.
    const scenes::UnlockPointSettings s = scenes::UnlockPointSettings::Read(&content);
    const scenes::UnlockPointSettings built;
    EXPECT_EQ(s.itemDeliveryDelay, built.itemDeliveryDelay);
    EXPECT_EQ(s.fillAmount, built.fillAmount);
    EXPECT_EQ(s.animationDuration, built.animationDuration);
    EXPECT_EQ(s.fillInterval, 0.05f);
    EXPECT_EQ(s.focusDuration, 1.5f);
    const std::string errors = ::testing::PrintToString(content.Errors());
    EXPECT_EQ(content.Errors().size(), 3u) << errors;
    for (const char* field : {"itemDeliveryDelay", "fillAmount", "animationDuration"})
        EXPECT_NE(errors.find(field), std::string::npos) << field;
}

}  // namespace
}  // namespace driftwood::economy
