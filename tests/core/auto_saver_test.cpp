// The autosave: every 10 s of game time while something saved changed, never while game time stands.
#include "core/auto_saver.hpp"

#include <gtest/gtest.h>

#include "platform/ui/canvas_group.hpp"
#include "platform/ui/text.hpp"
#include "scenes/raft/save_status_view.hpp"
#include "world_test_support.hpp"

namespace driftwood::core {
namespace {

using test::WorldFixture;

TEST_F(WorldFixture, TheAutosaveSavesEveryTenGameSecondsOnlyWhenSomethingChanged) {
    auto world = StartWorld();
    auto& saver = engine().CreateObject("Saver").AddComponent<AutoSaver>();
    saver.dataManager = world.get();
    RunFrames(1);
    const std::size_t start = prefs().FlushCount();

    world->playerGoldAmount.Add(5);
    RunFor(9.9);
    EXPECT_EQ(prefs().FlushCount(), start) << "not before 10 s";
    RunFor(0.2);
    EXPECT_EQ(prefs().FlushCount(), start + 1);
    EXPECT_EQ(prefs().GetInt("playerGoldAmount"), 5);

    RunFor(10.0);
    EXPECT_EQ(prefs().FlushCount(), start + 1) << "nothing changed, nothing saved";
    engine().SetTimeScale(0.0);  // an advertisement on screen: game time stands still
    world->playerGoldAmount.Add(1);
    RunFrames(1800);
    EXPECT_EQ(prefs().FlushCount(), start + 1);
    engine().SetTimeScale(1.0);
    RunFor(10.0);
    EXPECT_EQ(prefs().GetInt("playerGoldAmount"), 6);
    EXPECT_EQ(saver.saveCount(), 2);
}

}  // namespace
}  // namespace driftwood::core
