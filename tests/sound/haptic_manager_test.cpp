// HapticManager: every row of the router's table, the two throttles and the switches, through
// the channels as the scene wires them (scenes::SetupSound).
#include "sound/haptic_manager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/engine/engine.hpp"
#include "platform/signals/signal_registry.hpp"
#include "scenes/sound_setup.hpp"
#include "sound/feedback_channels.hpp"
#include "sound_fixture.hpp"
#include "stacks/stack_item.hpp"

namespace driftwood::sound {
namespace {

using platform::BoolChannel;
using platform::IntChannel;
using platform::SharedBool;
using platform::SharedInt;
using platform::SignalChannel;
using Names = FeedbackChannels;

// Sets the shared switches and health, lets SetupSound build the router, and then raises channels
// to see which sounds start. Tests compare sound keys before and after an action, so whatever
// already plays, such as the sea music, does not count.
class HapticFixture : public testing::SoundFixture {
  protected:
    // The values are set before SetupSound creates the router, so they are its starting state and
    // not events. Health 10 is the level the table's rows move from: 4 is a drop, 12 a rise. The
    // frame at the end lets the sea music finish loading.
    void SetUp() override {
        Music().Set(true);
        Sound().Set(true);
        Health().Set(10);
        haptics = &scenes::SetupSound(engine(), signals());
        RunFrames(1);
    }

    SharedBool& Music() { return signals().Get<SharedBool>(Names::Music); }
    SharedBool& Sound() { return signals().Get<SharedBool>(Names::Sound); }
    SharedInt& Health() { return signals().Get<SharedInt>(Names::Health); }
    SignalChannel& Signal(const char* name) { return signals().Get<SignalChannel>(name); }

    // Each call makes a new item, so repeated raises never reuse an object. The type string also
    // names the object.
    void RaiseItem(const char* channel, const char* type) {
        auto& item = engine().CreateObject(type).AddComponent<stacks::StackItem>();
        item.data->type = type;
        signals().Get<StackItemChannel>(channel).Raise(&item);
    }
    void RaiseHit() { signals().Get<ObjectChannel>(Names::HitEvent).Raise(&engine().CreateObject("Enemy")); }

    // The keys of the sounds that `act` started (loads finish within the next frame).
    std::vector<std::string> Started(const std::function<void()>& act) {
        // Ids are compared, not keys, so a second copy of a sound that already plays still counts
        // as started. A sound that ends within the one frame below is missed.
        std::vector<platform::ObjectId> before;
        for (auto* c : SoundManager::ActiveSounds()) before.push_back(c->Id());
        act();
        RunFrames(1);
        std::vector<std::string> keys;
        for (auto* c : SoundManager::ActiveSounds())
            if (std::find(before.begin(), before.end(), c->Id()) == before.end()) keys.push_back(c->key);
        // Expected lists must be in alphabetical order too, as in "battle_music" before "charge".
        std::sort(keys.begin(), keys.end());
        return keys;
    }

    // A failed ASSERT here leaves this helper but not the test that called it.
    void StartBattleMusic() {
        SoundManager::PlayMusic("battle_music");
        RunFrames(1);
        ASSERT_NE(SoundManager::GetSound("battle_music"), nullptr);
    }
    // False both when the track plays on and when it is gone, so a caller that needs to tell them
    // apart must also ask GetSound.
    bool BattleMusicFading() {
        SoundController* music = SoundManager::GetSound("battle_music");
        return music && music->volumeTarget() == 0.0f && music->fadeSpeed() == 1.0f;
    }

    HapticManager* haptics = nullptr;
};

// One event and what it should cause. The last three fields may be left out of a row: by default
// no battle music plays beforehand, nothing fades and the sea music plays on.
struct Row {
    const char* name;
    std::function<void(HapticFixture&)> act;
    std::vector<std::string> started;  // sorted
    bool battleMusicBefore = false;
    bool battleMusicFades = false;
    bool seaMusicAfter = true;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its raw
// bytes.
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

// Adds the parameter to an existing fixture through WithParamInterface, since TestWithParam would
// bring in a second Test base. Rows get a HapticFixture& and cast it down to this class, which is
// valid because Reacts passes itself.
class HapticTableTest : public HapticFixture, public ::testing::WithParamInterface<Row> {
  public:
    using HapticFixture::Health;
    using HapticFixture::Music;
    using HapticFixture::RaiseHit;
    using HapticFixture::RaiseItem;
    using HapticFixture::Signal;
    using HapticFixture::signals;
};

TEST_P(HapticTableTest, Reacts) {
    const Row& row = GetParam();
    // Started before the ids are noted, so the track never shows up among the row's new sounds.
    if (row.battleMusicBefore) StartBattleMusic();
    // Past the first throttle window of the run.
    RunFor(0.2);
    EXPECT_EQ(Started([&] { row.act(*this); }), row.started);
    EXPECT_EQ(BattleMusicFading(), row.battleMusicFades);
    // A fade must still be under way here: the track has a falling volume but has not been removed
    // yet.
    if (row.battleMusicBefore) {
        EXPECT_NE(SoundManager::GetSound("battle_music"), nullptr);
    }
    RunFrames(1);
    EXPECT_EQ(SoundManager::GetSound("sea_music") != nullptr, row.seaMusicAfter);
}

// HapticFixture's helpers are protected; the rows reach them through the test class.
#define FX(body) [](HapticFixture& f) { static_cast<HapticTableTest&>(f).body; }

// The health rows mark out the cases from 10: 0 and -3 hurt and fade the battle music, 4 hurts but
// lets it play, and 12 is silent. Row names become test names, so they must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Router, HapticTableTest,
    ::testing::Values(
        Row{"MusicOff", FX(Music().Set(false)), {}, false, false, false},
        Row{"MusicOffLeavesBattleMusic", FX(Music().Set(false)), {}, true, false, false},
        Row{"HealthToZero", FX(Health().Set(0)), {"hurt"}, true, true},
        Row{"HealthBelowZero", FX(Health().Set(-3)), {"hurt"}, true, true},
        Row{"HealthDrops", FX(Health().Set(4)), {"hurt"}, true, false},
        Row{"HealthRises", FX(Health().Set(12)), {}},
        Row{"BattleMode", FX(signals().Get<BoolChannel>(Names::BattleMode).Raise(true)), {}},
        Row{"Unlock", FX(signals().Get<IntChannel>(Names::UnlockEvent).Raise(3)), {"unlock_slot"}},
        Row{"TakeWood", FX(RaiseItem(Names::ItemTransferEvent, "Wood")), {"wood_take"}},
        Row{"TakeMetal", FX(RaiseItem(Names::ItemTransferEvent, "Metal")), {"metal_take"}},
        Row{"TakeFish", FX(RaiseItem(Names::ItemTransferEvent, "Fish")), {"fish_take"}},
        Row{"TakeGold", FX(RaiseItem(Names::ItemTransferEvent, "Gold")), {"gold_take"}},
        Row{"TakeWeaponBox", FX(RaiseItem(Names::ItemTransferEvent, "WeaponBox")), {}},
        Row{"GenerateWood", FX(RaiseItem(Names::GenerateItemEvent, "Wood")), {"wood_factory"}},
        Row{"GenerateMetal", FX(RaiseItem(Names::GenerateItemEvent, "Metal")), {"wood_factory"}},
        Row{"GenerateFish", FX(RaiseItem(Names::GenerateItemEvent, "Fish")), {"fish_factory"}},
        Row{"GenerateGold", FX(RaiseItem(Names::GenerateItemEvent, "Gold")), {}},
        Row{"OrderComplete", FX(Signal(Names::OrderCompleteEvent).Raise()), {"order_complete"}},
        Row{"CrewGenerate", FX(Signal(Names::CrewGenerateEvent).Raise()), {"order_complete"}},
        Row{"UnlockTrigger", FX(Signal(Names::UnlockTriggerEvent).Raise()), {}},
        Row{"BattleStart", FX(Signal(Names::BattleStartEvent).Raise()), {"battle_music", "charge"}},
        Row{"BattleEnd", FX(Signal(Names::BattleEndEvent).Raise()), {}, true, true},
        Row{"WholeEnemyDie", FX(Signal(Names::WholeEnemyDieEvent).Raise()), {"win"}, true, true},
        Row{"Sink", FX(Signal(Names::SinkEvent).Raise()), {"enemy_ship_sink"}},
        Row{"Hit", FX(RaiseHit()), {"hit"}}),
    [](const ::testing::TestParamInfo<Row>& row) { return std::string(row.param.name); });

#undef FX

class HapticManagerTest : public HapticFixture {};

TEST_F(HapticManagerTest, TheSeaMusicStartsWithTheSceneWhenMusicIsOn) {
    EXPECT_EQ(ActiveKeys(), std::vector<std::string>{"sea_music"});
    // A count of one shows that the router subscribed exactly once; a double subscription would
    // handle each event twice.
    EXPECT_EQ(Signal(Names::OrderCompleteEvent).ListenerCount(), 1u);
    EXPECT_EQ(signals().Get<ObjectChannel>(Names::HitEvent).ListenerCount(), 1u);
    EXPECT_EQ(Health().ListenerCount(), 1u);

    // Starts over with music off. The second SetupSound's result is not stored, so haptics still
    // points to the first manager and must not be used below this line.
    engine().DestroyAllObjects();
    SoundManager::Init(engine());
    Music().Set(false);
    scenes::SetupSound(engine(), signals());
    RunFrames(2);
    EXPECT_TRUE(ActiveKeys().empty()) << "music off: no sea music";
    Music().Set(true);
    RunFrames(1);
    EXPECT_EQ(ActiveKeys(), std::vector<std::string>{"sea_music"});
}

TEST_F(HapticManagerTest, SwitchesAreReadAtTheMomentOfEachEvent) {
    Sound().Set(false);
    EXPECT_TRUE(Started([&] { Signal(Names::OrderCompleteEvent).Raise(); }).empty());
    Sound().Set(true);
    EXPECT_EQ(Started([&] { Signal(Names::OrderCompleteEvent).Raise(); }),
              std::vector<std::string>{"order_complete"});

    // Effects and music each follow their own switch.
    Music().Set(false);
    EXPECT_EQ(Started([&] { Signal(Names::BattleStartEvent).Raise(); }), std::vector<std::string>{"charge"});
    Music().Set(true);
    // Without this frame the returning sea music would finish loading inside the next Started call
    // and be listed next to the battle music.
    RunFrames(1);  // the sea music comes back
    Sound().Set(false);
    EXPECT_EQ(Started([&] { Signal(Names::BattleStartEvent).Raise(); }),
              std::vector<std::string>{"battle_music"});

    // With music off the battle music is left to play on at the end of a battle.
    Music().Set(false);
    Signal(Names::BattleEndEvent).Raise();
    EXPECT_FALSE(BattleMusicFading());
    EXPECT_NE(SoundManager::GetSound("battle_music"), nullptr);
}

// Coins come at 0, 0.05 and so on up to 0.45 s. If a gap of exactly 0.1 s passes the throttle,
// coins 1, 3, 5, 7 and 9 ring, which makes five. If rounding leaves such a gap just short, the
// next coin rings at 0.15 s instead: coins 1, 4, 7 and 10, which makes four.
TEST_F(HapticManagerTest, TenCoinsInHalfASecondMakeAtMostFiveDingsAtLeastATenthApart) {
    RunFor(0.2);
    audio.ClearCalls();
    for (int coin = 0; coin < 10; ++coin) {
        RaiseItem(Names::ItemTransferEvent, "Gold");
        RunFrames(3);  // 0.05 s
    }
    std::vector<double> dings;
    // rfind from position 0 can match only at the start, so this accepts any clip name that begins
    // with the key.
    for (const auto& call : audio.CallsOf(platform::AudioCallKind::Play))
        if (call.clipName.rfind("gold_take", 0) == 0) dings.push_back(call.time);
    EXPECT_GE(dings.size(), 4u);
    EXPECT_LE(dings.size(), 5u);
    for (std::size_t i = 1; i < dings.size(); ++i) EXPECT_GT(dings[i] - dings[i - 1], 0.1 - 1e-9);
}

// Counted from the silent raise: one at 0.05 s is dropped, and one at about 0.17 s (0.05, the
// frame in Started, then 0.1) is heard. The next comes a single frame later and is dropped again.
TEST_F(HapticManagerTest, ThrottlesMoveOnWhileTheSoundIsOff) {
    struct Case {
        const char* name;
        std::function<void()> raise;
        const char* key;
    };
    const Case cases[] = {
        {"gold", [&] { RaiseItem(Names::ItemTransferEvent, "Gold"); }, "gold_take"},
        {"hit", [&] { RaiseHit(); }, "hit"},
    };
    for (const Case& c : cases) {
        // Half a second clears any throttle window left by the setup or the previous case.
        RunFor(0.5);
        Sound().Set(false);
        c.raise();  // silent, but it starts a throttle window
        Sound().Set(true);
        RunFor(0.05);
        EXPECT_TRUE(Started(c.raise).empty()) << c.name << ": within 0.1 s of the silent one";
        RunFor(0.1);
        EXPECT_EQ(Started(c.raise), std::vector<std::string>{c.key}) << c.name;
        EXPECT_TRUE(Started(c.raise).empty()) << c.name << ": dropped, not delayed";
        RunFor(0.2);
        EXPECT_TRUE(Started([] {}).empty()) << c.name << ": nothing comes late";
    }
    EXPECT_GT(haptics->lastGoldHapticTime(), 0.0);
    // Gold and hits keep separate times. This relies on the order of the cases, with gold first.
    EXPECT_GT(haptics->lastHitHapticTime(), haptics->lastGoldHapticTime());
}

// The fade takes 0.45 s, so 0.2 s after the battle ends about 0.25 of the volume is left and the
// track still counts as active. The new battle then gets its charge sound alone, and the old fade
// runs on to silence. A battle started after that has music again.
TEST_F(HapticManagerTest, ABattleStartedWhileTheLastBattleMusicFadesGetsNoNewMusic) {
    Signal(Names::BattleStartEvent).Raise();
    RunFor(1.0);
    Signal(Names::BattleEndEvent).Raise();
    RunFor(0.2);
    EXPECT_EQ(Started([&] { Signal(Names::BattleStartEvent).Raise(); }), std::vector<std::string>{"charge"});
    EXPECT_EQ(ActiveCount("battle_music"), 1u);
    RunFor(0.5);
    EXPECT_EQ(ActiveCount("battle_music"), 0u) << "the fade (0.45 at 1 per second) ends it";
    EXPECT_EQ(Started([&] { Signal(Names::BattleStartEvent).Raise(); }),
              (std::vector<std::string>{"battle_music", "charge"}));
}

// Destroying the manager's object must end its subscriptions, or a later raise would call into a
// dead object. The frame gives the destruction time to take effect before the listeners are
// counted.
TEST_F(HapticManagerTest, TheRouterStopsListeningWithItsScene) {
    engine().Destroy(&haptics->gameObject());
    RunFrames(1);
    EXPECT_EQ(Signal(Names::OrderCompleteEvent).ListenerCount(), 0u);
    EXPECT_TRUE(Started([&] { Signal(Names::OrderCompleteEvent).Raise(); }).empty());
    EXPECT_EQ(ActiveCount("sea_music"), 1u) << "music plays on under the persistent parent";
}

}  // namespace
}  // namespace driftwood::sound
