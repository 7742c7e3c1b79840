// The autosave every 10 s of game time while something saved changed, and the banner that tells
// the player while saves fail.
#include "core/auto_saver.hpp"

#include <gtest/gtest.h>

#include "core/save_status_view.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/text.hpp"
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

TEST_F(WorldFixture, TheSaveStatusBannerShowsWhileSavesFailAndSaysWhatToDo) {
    auto& card = engine().CreateObject("SaveStatus");
    auto& group = card.AddComponent<platform::CanvasGroup>();
    group.alpha = 0.0f;
    auto& text = engine().CreateObject("Message", &card.transform()).AddComponent<platform::Text>();
    auto& view = card.AddComponent<SaveStatusView>();
    view.group = &group;
    view.messageText = &text;
    RunFrames(2);
    EXPECT_FALSE(view.showing());
    EXPECT_EQ(group.alpha, 0.0f);

    prefs().SetFlushFails(true,
                          {platform::SaveFailure::Cause::DiskFull, "disk I/O error", "/data/prefs.sqlite"});
    RunFrames(1);
    EXPECT_TRUE(view.showing());
    EXPECT_EQ(group.alpha, 1.0f);
    EXPECT_NE(text.text.find("NOT SAVED: The disk is full"), std::string::npos) << text.text;
    EXPECT_NE(text.text.find("Free some disk space; the game keeps trying"), std::string::npos) << text.text;

    prefs().SetFlushFails(false);
    RunFrames(1);
    EXPECT_FALSE(view.showing());
    EXPECT_EQ(group.alpha, 0.0f);
}

}  // namespace
}  // namespace driftwood::core
