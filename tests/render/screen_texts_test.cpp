// Every screen in every language at 540×960: each text fits its box (shrunk or wrapped, never cut),
// and every interface text has its translation. Set DRIFTWOOD_SCREENS_DIR to keep a picture of each
// screen; DRIFTWOOD_LIST_TEXTS=1 lists shown texts that are not in the English catalogue.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "platform/content/content.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/log/capturing_log_sink.hpp"
#include "platform/scenes/scene_manager.hpp"
#include "platform/ui/translator.hpp"
#include "publisher/i18n_manager.hpp"
#include "publisher/setting_manager.hpp"
#include "publisher/settings_debug_window.hpp"
#include "publisher/vk_manager.hpp"
#include "render/display.hpp"
#include "render/renderer.hpp"
#include "render/screenshot.hpp"
#include "render/widget_drawer.hpp"
#include "scenes/scene_catalog.hpp"
#include "support/engine_fixture.hpp"

namespace driftwood::render {
namespace {

// Walks the scenes and settings screens in each language the game offers, drawing them in a real
// window and collecting texts that do not fit. Each scene is loaded, run, switched to the
// language, drawn and then searched; the settings panels follow over the last scene. The
// translator gathers missing texts along the way, and they are checked once at the end. SetUp
// opens the window first because the renderer and the widget drawer need its GL context.
class ScreenTextsTest : public driftwood::testing::EngineFixture {
  protected:
    // The base fixture is built before the members, so signals() can be used here.
    ScreenTextsTest() : content(&signals()) {}

    void SetUp() override {
        std::string error;
        window = testing::OpenTestWindow(&error);
        if (!window) GTEST_SKIP() << "no window can be opened here: " << error;
        ASSERT_TRUE(renderer.Init(&error)) << error;
        ASSERT_TRUE(widgets.Init(&error)) << error;
        ASSERT_TRUE(content.LoadDirectory(platform::Content::DefaultDirectory()));
        engine().services().content = &content;
        // Matches the logical size passed in Draw, so layout and drawing agree.
        engine().input().screenSize = {540, 960};
        scenes::RegisterScenes(engine(), {});
    }
    // Runs after a skipped SetUp as well, so it must cope with nothing having been loaded.
    void TearDown() override {
        engine().DestroyAllObjects();
        // content is destroyed before the base fixture, so the engine must not keep pointing at
        // it.
        engine().services().content = nullptr;
    }

    void Draw(const std::string& shot) {
        const glm::ivec2 drawable = window->drawableSize();
        renderer.Render(engine(), {540, 960}, drawable);
        widgets.Draw(engine(), renderer.view(), {540, 960}, drawable, 1.0f / 60.0f);
        if (const char* dir = std::getenv("DRIFTWOOD_SCREENS_DIR")) {
            std::filesystem::create_directories(dir);
            // Captured before Swap, because the back buffer's contents are undefined afterwards.
            Screenshot::Capture(drawable).WritePng((std::filesystem::path(dir) / (shot + ".png")).string());
        }
        window->Swap();
    }

    // Members are destroyed in reverse order, so the window and its GL context outlive the
    // renderer and the widget drawer.
    std::unique_ptr<Window> window;
    Renderer renderer;
    WidgetDrawer widgets;
    platform::Content content;
};

TEST_F(ScreenTextsTest, EveryTextFitsItsBoxAndIsTranslatedInEveryLanguage) {
    publisher::VKManager& vk = *publisher::VKManager::instance;
    publisher::I18nManager& i18n = *vk.i18nManager;
    // An empty list would let the loop below pass without checking anything.
    ASSERT_GE(i18n.Languages().size(), 2u);
    for (const std::string& language : i18n.Languages()) {
        for (const char* scene : {"raft", "login", "Lobby", "Game"}) {
            SCOPED_TRACE(language + " " + scene);
            // A new capture for each scene keeps the counts apart. It covers loading, running, the
            // language change and the drawing, so a warning from any of these fails the scene.
            platform::ScopedLogCapture log(false);
            ASSERT_TRUE(engine().scenes().LoadScene(scene));
            RunFrames(90);
            // Set after the scene has run, so texts already in place have to change too: the
            // second language's first scene is loaded while the first language is still active.
            ASSERT_TRUE(i18n.SetLanguage(language));
            Draw(language + "-" + scene);
            // Hidden panels and templates too: every text of the scene, shown or not.
            for (const TextOverflow& o : widgets.FindTextOverflows(engine()))
                ADD_FAILURE() << o.object << ": \"" << o.text << "\" does not fit " << o.box.x << "x"
                              << o.box.y;
            for (const TextOverflow& o : widgets.overflows())
                ADD_FAILURE() << o.object << ": \"" << o.text << "\" overflows on screen";
            EXPECT_EQ(log.Count(platform::LogLevel::Warn), 0u) << "a text without its translation";
        }
        // The package's own screens over the last scene.
        vk.settingManager->Show();
        RunFrames(2);
        Draw(language + "-settings");
        vk.settingManager->langsContent->SetActive(true);
        RunFrames(2);
        Draw(language + "-languages");
        vk.settingManager->debugWindow->Show();
        RunFrames(2);
        Draw(language + "-debug");
        // Closed so that the next language starts without these panels. The search below still
        // reaches them, since it includes hidden texts.
        vk.settingManager->debugWindow->Hide();
        vk.settingManager->Hide();
        for (const TextOverflow& o : widgets.FindTextOverflows(engine()))
            ADD_FAILURE() << language << " " << o.object << ": \"" << o.text << "\" does not fit";
    }
    const platform::Translator& t = i18n.translator();
    EXPECT_TRUE(t.missing().empty()) << ::testing::PrintToString(t.missing());
    // Unknown texts are only printed and do not fail the test.
    if (std::getenv("DRIFTWOOD_LIST_TEXTS"))
        for (const std::string& text : t.unknown()) std::cout << "UNKNOWN " << text << "\n";
}

}  // namespace
}  // namespace driftwood::render
