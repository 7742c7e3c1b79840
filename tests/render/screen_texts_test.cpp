// Every screen in every language at 540×960 and at every text size the settings offer: each text
// fits its box (shrunk or wrapped, never cut), and every interface text has its translation. Set
// DRIFTWOOD_SCREENS_DIR to keep a picture of each screen; DRIFTWOOD_LIST_TEXTS=1 lists shown texts that are
// not in the English catalogue.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "economy/upgrade_panel.hpp"
#include "platform/content/content.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/log/capturing_log_sink.hpp"
#include "platform/scenes/scene_manager.hpp"
#include "platform/signals/signal_registry.hpp"
#include "platform/ui/accessibility.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/translator.hpp"
#include "publisher/ab_testing_manager.hpp"
#include "publisher/accessibility_section.hpp"
#include "publisher/i18n_manager.hpp"
#include "publisher/setting_manager.hpp"
#include "publisher/settings_debug_window.hpp"
#include "publisher/vk_data_manager.hpp"
#include "publisher/vk_manager.hpp"
#include "render/display.hpp"
#include "render/renderer.hpp"
#include "render/screenshot.hpp"
#include "render/widget_drawer.hpp"
#include "scenes/scene_catalog.hpp"
#include "support/engine_fixture.hpp"

namespace driftwood::render {
namespace {

// Walks the game through text sizes, A/B samples, languages and scenes, draws each screen for real
// and checks its texts. StartInSample restarts the engine for one sample and size, Draw renders a
// screen and compares its text sizes, and ExpectEveryTextFits reports texts that do not fit. The
// sizes drawn at the first text size are kept in firstSizes and serve as the baseline for the
// later ones, so the first size has to be visited first. The fixture owns the content and the
// window, and both outlive the restarts.
class ScreenTextsTest : public driftwood::testing::EngineFixture {
  protected:
    ScreenTextsTest() : content(&signals()) {}

    void SetUp() override {
        std::string error;
        window = testing::OpenTestWindow(&error);
        // The window comes first because the renderer and the widget drawer need its GL context to
        // initialise.
        if (!window) GTEST_SKIP() << "no window can be opened here: " << error;
        ASSERT_TRUE(renderer.Init(&error)) << error;
        ASSERT_TRUE(widgets.Init(&error)) << error;
        // The size comparison reads drawnTexts() after each frame, so the drawer is told to record
        // them.
        widgets.RecordTexts(true);
        ASSERT_TRUE(content.LoadDirectory(platform::Content::DefaultDirectory()));
        engine().services().content = &content;
        engine().input().screenSize = {540, 960};
        app().SetRecordingDownload([] {});  // the settings panel as the browser has it, with its extra row
        scenes::RegisterScenes(engine(), {});
    }
    void TearDown() override {
        // Members of this class are destroyed before the base fixture, so the scene objects go and
        // the engine lets go of content while it still exists.
        engine().DestroyAllObjects();
        engine().services().content = nullptr;
    }

    // The widgets go over the 3D frame and use the view it was rendered with. The picture is
    // captured before Swap, since the back buffer's contents are not defined afterwards. The shot
    // name must hold the current text size between dashes, as the comparison cuts it out.
    void Draw(const std::string& shot) {
        const glm::ivec2 drawable = window->drawableSize();
        renderer.Render(engine(), {540, 960}, drawable);
        widgets.Draw(engine(), renderer.view(), {540, 960}, drawable, 1.0f / 60.0f);
        ExpectNoTextSmallerThanAtTheFirstSize(shot);
        if (const char* dir = std::getenv("DRIFTWOOD_SCREENS_DIR")) {
            std::filesystem::create_directories(dir);
            Screenshot::Capture(drawable).WritePng((std::filesystem::path(dir) / (shot + ".png")).string());
        }
        window->Swap();
    }

    // What a new start in `sample` would be: the store keeps the drawn sample, the rest is new.
    void StartInSample(const std::string& sample, int textSize) {
        // Both preferences are written before the restart, so that the new engine comes up with
        // them. What SetUp gave the old engine (content, screen size, download hook, scenes) is
        // then given to the new one.
        engine().DestroyAllObjects();
        prefs().SetString(publisher::VKDataManager::PlayerSampleKey, sample);
        prefs().SetInt(platform::Accessibility::TextSizeKey, textSize);
        RestartEngine();
        engine().services().content = &content;
        engine().input().screenSize = {540, 960};
        app().SetRecordingDownload([] {});
        scenes::RegisterScenes(engine(), {});
    }

    // A larger text size never draws a text smaller than the first size did (a text that shrinks
    // to fit keeps at least that size). Shots are named "<sample>-<language>-<size>-<screen>".
    void ExpectNoTextSmallerThanAtTheFirstSize(const std::string& shot) {
        const int size = engine().accessibility().textSize();
        const std::string sizePart = "-" + std::to_string(size) + "-";
        std::string screen = shot;
        // Taking the size out gives one key for all sizes: with a language "en", both
        // "control-en-100-raft" and the same screen at a larger size become "control-en-raft". A
        // name without the size part would make replace throw.
        screen.replace(screen.find(sizePart), sizePart.size(), "-");
        std::map<std::string, float> smallest;
        for (const DrawnText& d : widgets.drawnTexts()) {
            std::string path = d.text->gameObject().name;
            // The path from the root tells apart objects of the same name under different parents.
            // The shown words are part of the key as well, so a label whose text has changed is
            // not compared with its former text.
            for (const platform::Transform* t = d.text->transform().Parent(); t; t = t->Parent())
                path = t->gameObject().name + "/" + path;
            // emplace leaves an existing entry alone and returns it with fresh false, so texts
            // that share a path and words are kept as one entry with the smallest size.
            auto [at, fresh] = smallest.emplace(path + " \"" + d.text->DisplayText() + "\"", d.pixelSize);
            if (!fresh) at->second = std::min(at->second, d.pixelSize);
        }
        if (size == platform::Accessibility::TextSizes.front()) {
            firstSizes[screen] = std::move(smallest);
            return;
        }
        const auto first = firstSizes.find(screen);
        // With no baseline for this screen, or for a single text further down, there is nothing to
        // compare and it is passed over.
        if (first == firstSizes.end()) return;
        for (const auto& [text, pixels] : smallest) {
            const auto before = first->second.find(text);
            if (before == first->second.end()) continue;
            // The 0.01 pixel allowance absorbs rounding. A text counts as grown only when it gains
            // more than half a pixel, so grown is at most compared.
            EXPECT_GE(pixels, before->second - 0.01f) << shot << " " << text;
            if (pixels > before->second + 0.5f) ++grown;
            ++compared;
        }
    }

    void ExpectEveryTextFits(const std::string& where) {
        // Hidden panels and templates too: every text of the scene, shown or not.
        for (const TextOverflow& o : widgets.FindTextOverflows(engine()))
            ADD_FAILURE() << where << " " << o.object << ": \"" << o.text << "\" does not fit " << o.box.x
                          << "x" << o.box.y;
        // These come from the drawing itself, whereas the loop above measures the whole scene.
        // Both use non-fatal failures, so one run lists all the misfits.
        for (const TextOverflow& o : widgets.overflows())
            ADD_FAILURE() << where << " " << o.object << ": \"" << o.text << "\" overflows on screen";
    }

    // Declared before the renderer and the drawer, hence destroyed after them, so the GL context
    // is still there when they go.
    std::unique_ptr<Window> window;
    Renderer renderer;
    WidgetDrawer widgets;
    platform::Content content;
    std::map<std::string, std::map<std::string, float>> firstSizes;  // per screen: text → pixels
    int grown = 0, compared = 0;
};

TEST_F(ScreenTextsTest, EveryTextFitsItsBoxAndIsTranslatedInEveryLanguage) {
    // Every A/B sample: the upgrade panel lives only in its own, the parchment map in its own.
    std::vector<std::string> samples{"control"};
    // The names are copied out before the first restart, because the facade they are read from
    // goes with its engine. ConvertSample joins a name with the version: "battle" in version 1
    // becomes "1-battle".
    for (const std::string& name : publisher::VKManager::instance->vkConfig.ABSamples)
        samples.push_back(publisher::ABTestingManager::ConvertSample(
            name, publisher::VKManager::instance->vkConfig.ABVersion));
    // Size is the outermost loop, so all samples and languages have their baseline before a larger
    // size is drawn.
    for (const int size : platform::Accessibility::TextSizes)
        for (const std::string& sample : samples) {
            StartInSample(sample, size);
            ASSERT_EQ(engine().accessibility().textSize(), size);
            // Fetched anew after StartInSample; a reference from the previous round would point
            // into a destroyed facade.
            publisher::VKManager& vk = *publisher::VKManager::instance;
            publisher::I18nManager& i18n = *vk.i18nManager;
            ASSERT_GE(i18n.Languages().size(), 2u);
            for (const std::string& language : i18n.Languages()) {
                for (const char* scene : {"raft", "login", "Lobby", "Game"}) {
                    const std::string where =
                        sample + " " + language + " " + scene + " " + std::to_string(size) + "%";
                    SCOPED_TRACE(where);
                    // The capture lives to the end of the scene's round, so the warning count
                    // below also covers the map and the upgrade panel.
                    platform::ScopedLogCapture log(false);
                    ASSERT_TRUE(engine().scenes().LoadScene(scene));
                    RunFrames(90);
                    // The language changes once the scene is running, so texts already on screen
                    // have to be translated again, not just those created later.
                    ASSERT_TRUE(i18n.SetLanguage(language));
                    const std::string shot = sample + "-" + language + "-" + std::to_string(size) + "-";
                    Draw(shot + scene);
                    ExpectEveryTextFits(where);
                    if (std::string(scene) == "raft") {
                        // The chapter map of this sample, its rafts filled in.
                        signals().GetSignalChannel("openBattleMapEvent").Raise();
                        RunFrames(30);
                        Draw(shot + "map");
                        ExpectEveryTextFits(where + " map");
                        signals().GetSignalChannel("closeBattleMapEvent").Raise();
                        RunFrames(30);
                        // In samples without the upgrade panel this is null, and the round goes on
                        // without that screen.
                        if (auto* panel = engine().FindObjectOfType<economy::UpgradePanel>()) {
                            signals().GetSharedBool("isUpgradeActive").Set(true);
                            panel->Open();
                            RunFrames(30);
                            Draw(shot + "upgrades");
                            ExpectEveryTextFits(where + " upgrades");
                            panel->Hide();
                            RunFrames(30);
                        }
                    }
                    EXPECT_EQ(log.Count(platform::LogLevel::Warn), 0u) << "a text without its translation";
                }
                // The package's own screens over the last scene.
                const std::string shot = sample + "-" + language + "-" + std::to_string(size) + "-";
                vk.settingManager->Show();
                RunFrames(2);
                Draw(shot + "settings");
                vk.settingManager->accessibility->Open();
                RunFrames(2);
                Draw(shot + "accessibility");
                // Closed before the language list is shown, so that the next picture has the list
                // and not this section.
                vk.settingManager->accessibility->Close();
                vk.settingManager->langsContent->SetActive(true);
                RunFrames(2);
                Draw(shot + "languages");
                vk.settingManager->debugWindow->Show();
                RunFrames(2);
                Draw(shot + "debug");
                vk.settingManager->debugWindow->Hide();
                vk.settingManager->Hide();
                // One check is enough for the four screens, although the panel is hidden by now,
                // because hidden texts are measured too.
                ExpectEveryTextFits(sample + " " + language + " settings " + std::to_string(size) + "%");
            }
            // The translator belongs to this facade, so what it missed is looked at once per
            // start, after all languages have been through.
            const platform::Translator& t = i18n.translator();
            if (size != platform::Accessibility::TextSizes.front())
                std::cout << size << "% " << sample << ": " << grown << " of " << compared
                          << " texts drawn larger than at 100%\n";
            // Reset for each sample and size, so the printed counts are not running totals.
            grown = compared = 0;
            EXPECT_TRUE(t.missing().empty()) << ::testing::PrintToString(t.missing());
            // Only a listing: a text the catalogue does not know is printed and fails nothing.
            if (std::getenv("DRIFTWOOD_LIST_TEXTS"))
                for (const std::string& text : t.unknown()) std::cout << "UNKNOWN " << text << "\n";
        }
}

}  // namespace
}  // namespace driftwood::render
