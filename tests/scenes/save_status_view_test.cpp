// The banner that tells the player, while saves fail, what happened and what to do.
#include "scenes/raft/save_status_view.hpp"

#include <gtest/gtest.h>

#include "platform/ui/canvas_group.hpp"
#include "platform/ui/text.hpp"
#include "support/engine_fixture.hpp"

namespace driftwood::scenes {
namespace {

using SaveStatusViewTest = testing::EngineFixture;

// The view is driven from outside: SetFlushFails flips the state of the saves, one frame passes,
// and then the view's flag, its group's alpha and the text are read. Going from working to failing
// and back shows that the banner also clears itself.
TEST_F(SaveStatusViewTest, TheSaveStatusBannerShowsWhileSavesFailAndSaysWhatToDo) {
    auto& card = engine().CreateObject("SaveStatus");
    auto& group = card.AddComponent<platform::CanvasGroup>();
    group.alpha = 0.0f;
    auto& text = engine().CreateObject("Message", &card.transform()).AddComponent<platform::Text>();
    auto& view = card.AddComponent<SaveStatusView>();
    // The two references are set by hand before the first frame runs, because no scene is loaded
    // here to wire them.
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
    // Matching fragments leaves the rest of the message free to change.
    EXPECT_NE(text.text.find("NOT SAVED: The disk is full"), std::string::npos) << text.text;
    EXPECT_NE(text.text.find("Free some disk space; the game keeps trying"), std::string::npos) << text.text;

    prefs().SetFlushFails(false);
    RunFrames(1);
    EXPECT_FALSE(view.showing());
    EXPECT_EQ(group.alpha, 0.0f);
}

}  // namespace
}  // namespace driftwood::scenes
