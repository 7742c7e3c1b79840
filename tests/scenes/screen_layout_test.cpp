// The bottom strip of the screen belongs to the banner from the first frame: no scene puts a
// button there, and the raft's interstitial countdown bar stays inside its panel and runs empty.
#include "platform/ui/screen_layout.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/content.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/scenes/scene_manager.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "publisher/ads_info_view.hpp"
#include "scenes/scene_catalog.hpp"
#include "support/engine_fixture.hpp"

namespace driftwood::testing {
namespace {

using platform::ScreenLayout::BannerStripTop;
using platform::ScreenLayout::Reference;

// Holds the content and registers the scenes without loading one, so each test picks its own scene
// and measures rectangles in Reference units.
class ScreenLayoutTest : public EngineFixture {
  protected:
    // The services receive the content before the scenes are registered, so a scene loaded later
    // can find it there.
    ScreenLayoutTest() : content(&signals()) {
        loaded = content.LoadDirectory(platform::Content::DefaultDirectory());
        engine().services().content = &content;
        engine().input().screenSize = Reference;
        scenes::RegisterScenes(engine(), {});
    }
    // Objects go first, while the content they may use still exists. The pointer is cleared
    // because content is a member of this class and dies before the EngineFixture base.
    ~ScreenLayoutTest() override {
        engine().DestroyAllObjects();
        engine().services().content = nullptr;
    }

    // Buttons that show on a screen canvas and reach into the banner strip. Backdrops that cover
    // the whole screen (tap outside a panel to close it) are meant to.
    std::vector<std::string> ButtonsOverTheBanner() {
        std::vector<std::string> found;
        for (const platform::Button* b : engine().FindObjectsOfType<platform::Button>()) {
            const platform::RectTransform* r = b->gameObject().GetComponent<platform::RectTransform>();
            if (!r || !b->gameObject().activeInHierarchy()) continue;
            const platform::Canvas* canvas = r->canvas();
            if (!canvas || canvas->renderMode != platform::RenderMode::ScreenSpace) continue;
            const platform::UiRect rect = r->ScreenRect();
            // Both sides must be near full size to count as a backdrop: a bar across the whole
            // width but only a tenth of the height is still checked.
            if (rect.size.x >= Reference.x * 0.95f && rect.size.y >= Reference.y * 0.9f) continue;
            // Y grows downwards, so max().y is the button's lower edge; half a unit absorbs
            // rounding.
            if (rect.max().y > BannerStripTop + 0.5f) found.push_back(b->gameObject().name);
        }
        return found;
    }

    platform::Content content;
    bool loaded = false;
};

TEST_F(ScreenLayoutTest, NoSceneHasAButtonInTheBannerStrip) {
    // The constructor stores the load result because ASSERT macros return from their function and
    // cannot be used in a constructor.
    ASSERT_TRUE(loaded);
    for (const char* scene : {"raft", "sandbox", "login", "Lobby", "Game"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(engine().scenes().LoadScene(scene));
        RunFor(1.0);
        EXPECT_EQ(ButtonsOverTheBanner(), std::vector<std::string>{});
    }
}

TEST_F(ScreenLayoutTest, TheCountdownBarStaysInsideItsPanelAndRunsEmpty) {
    ASSERT_TRUE(engine().scenes().LoadScene("raft"));
    RunFrames(1);
    auto* view = engine().FindObjectOfType<publisher::AdsInfoView>(true);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->slider.Get(), nullptr);
    const platform::RectTransform* fill = view->slider->fillRect.Get();
    ASSERT_NE(fill, nullptr);
    const platform::UiRect panel = view->gameObject().GetComponent<platform::RectTransform>()->ScreenRect();
    // Ten steps of 0.5 s cover the 5 s countdown. Each step measures before it runs, so the
    // readings fall at 0, 0.5 and so on up to 4.5 s, and the empty bar is checked after the loop.
    view->Show(5);
    // Starting from the full screen width gives the first reading nothing tighter to beat; from
    // then on each width is held against the one before.
    float lastWidth = Reference.x;
    for (int step = 0; step < 10; ++step) {
        const platform::UiRect bar = fill->ScreenRect();
        EXPECT_GE(bar.min.x, panel.min.x - 0.5f) << step;
        EXPECT_LE(bar.max().x, panel.max().x + 0.5f) << step;
        EXPECT_LE(bar.size.x, lastWidth + 0.5f) << "the bar only shrinks";
        lastWidth = bar.size.x;
        RunFor(0.5);
    }
    // Steps a little past 5 s, so that rounding in the summed frame times cannot leave a sliver of
    // the bar.
    RunFor(0.1);
    EXPECT_NEAR(fill->ScreenRect().size.x, 0.0f, 0.5f) << "empty at \"ADS IN 0\"";
}

}  // namespace
}  // namespace driftwood::testing
