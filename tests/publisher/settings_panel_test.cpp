// The settings panel, its language picker and the debug window: double tap, access check, the
// A/B chooser, languages applied at once, the fallback to English.
#include <gtest/gtest.h>

#include "platform/input/input.hpp"
#include "platform/log/capturing_log_sink.hpp"
#include "platform/ui/accessibility.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/dropdown.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/screen_layout.hpp"
#include "platform/ui/text.hpp"
#include "publisher/ab_testing_manager.hpp"
#include "publisher/accessibility_section.hpp"
#include "publisher/debug_console_manager.hpp"
#include "publisher/i18n_manager.hpp"
#include "publisher/lang_selector.hpp"
#include "publisher/setting_manager.hpp"
#include "publisher/settings_debug_window.hpp"
#include "publisher_fixture.hpp"

namespace driftwood::publisher::testing {
namespace {

using platform::LogLevel;
using platform::ScopedLogCapture;

// Drives the settings panel and debug window by clicking their buttons directly, then checks the
// widgets, the saved preferences and the engine state they change. MakeWithLanguages comes first,
// or Make where languages do not matter, because panel() and debug() look up the current VKManager
// on each call. Several tests restart the engine and build the facade again to show what is
// remembered; references to widgets taken before a restart must not be used after it.
class SettingsPanelTest : public PublisherFixture {
  protected:
    // Sets gameVkId, the text the debug window's access check accepts, and adds two languages to
    // the manager once it exists. The order matters: English is selector 0 and German selector 1.
    // German has no entry for "Music", which the missing-translation test relies on.
    VKManager& MakeWithLanguages() {
        VKConfig config = Config();
        config.gameVkId = "open-sesame";
        VKManager& vk = Make(config, Mediation());
        I18nManager& i18n = *vk.i18nManager;
        i18n.AddLanguage({"EN",
                          "English",
                          "uk",
                          {{"Settings", "Settings"},
                           {"Close", "Close"},
                           {"ADS IN {0}", "ADS IN {0}"},
                           {"Music", "Music"}}});
        i18n.AddLanguage(
            {"DE",
             "Deutsch",
             "h:000000:DD0000:FFCE00",
             {{"Settings", "Einstellungen"}, {"Close", "Schließen"}, {"ADS IN {0}", "WERBUNG IN {0}"}}});
        RunFrames(1);
        return vk;
    }
    SettingManager& panel() { return *VKManager::instance->settingManager; }
    SettingsDebugWindow& debug() { return *panel().debugWindow; }
    void TapVersion() { panel().bVersion->Click(); }
    // Expects the button to have a child named "Label" with a Text on it; the result is
    // dereferenced without a check.
    platform::Text& Label(platform::Button& b) {
        return *b.gameObject().transform().Find("Label")->gameObject().GetComponent<platform::Text>();
    }
};

TEST_F(SettingsPanelTest, ADoubleTapOnTheVersionOpensTheDebugWindowOnlyWithinItsWindow) {
    struct Case {
        double gap;
        bool opens;
    };
    // The gaps lie close on both sides of the limit: 0.28 s still opens the window and 0.32 s does
    // not. RunRealtime rounds up to whole frames, so the real gap can be slightly longer than the
    // number given.
    for (Case c : {Case{0.2, true}, Case{0.4, false}, Case{0.28, true}, Case{0.32, false}}) {
        SCOPED_TRACE(c.gap);
        // A fresh engine for every case keeps the taps and the open window of one case from
        // counting in the next.
        RestartEngine();
        MakeWithLanguages();
        panel().Show();
        TapVersion();
        RunRealtime(c.gap);
        TapVersion();
        EXPECT_EQ(debug().IsShown(), c.opens);
    }
}

TEST_F(SettingsPanelTest, TheAccessCheckAsksOncePerDeviceAndAWrongTextOnlyTurnsRed) {
    MakeWithLanguages();
    debug().Show();
    // On a device that has not passed the check, Show puts the popup up and keeps the tools hidden
    // behind it.
    EXPECT_TRUE(debug().pwdPopup->activeSelf());
    EXPECT_FALSE(debug().cheatsWindow->activeSelf());
    debug().pwdInput->SetText("guess");
    debug().bPwdOk->Click();
    EXPECT_EQ(debug().pwdInput->textColor, glm::vec4(1, 0, 0, 1));
    EXPECT_FALSE(debug().cheatsWindow->activeSelf());
    // The colour is reset by the change of text, before OK is pressed, so red only ever marks the
    // text that was refused.
    debug().pwdInput->SetText("open-sesame");
    EXPECT_EQ(debug().pwdInput->textColor, glm::vec4(0, 0, 0, 1)) << "typing turns it black again";
    debug().bPwdOk->Click();
    EXPECT_TRUE(debug().cheatsWindow->activeSelf());

    // Passing the check was stored, so after a restart the same Show goes straight to the tools
    // without the popup.
    RestartEngine();
    MakeWithLanguages();
    debug().Show();
    EXPECT_FALSE(debug().pwdPopup->activeSelf());
    EXPECT_TRUE(debug().cheatsWindow->activeSelf());
}

TEST_F(SettingsPanelTest, AnEmptyAccessSettingNeverUnlocks) {
    // Plain Make() does not set gameVkId. Confirming an empty text must not count as a match with
    // a setting left blank.
    Make();
    RunFrames(1);
    debug().Show();
    debug().pwdInput->SetText("");
    debug().bPwdOk->Click();
    EXPECT_FALSE(debug().cheatsWindow->activeSelf());
}

TEST_F(SettingsPanelTest, ChoosingASampleClearsTheStoreStoresItAndQuits) {
    MakeWithLanguages();
    // Stands for any progress the game has saved; it must be gone after the choice, because a new
    // sample starts from a clean store.
    prefs().SetInt("playerGoldAmount", 77);
    // Marks the access check as passed, so Show opens the tools directly. The same flag is then
    // used to show that the clearing removes it.
    VKManager::instance->dataManager().SetDebugWindowOpened(true);
    debug().Show();
    debug().bChooseAB->Click();
    ASSERT_TRUE(debug().abInputWindow->activeSelf());
    // The configured samples are "battle" and "upgrade", yet "battle" is entry 1, so the list has
    // another entry ahead of them.
    debug().abDropdown->SetValue(1);  // "battle"
    debug().bAbOk->Click();
    EXPECT_TRUE(app().QuitRequested());
    EXPECT_FALSE(prefs().HasKey("playerGoldAmount"));
    EXPECT_FALSE(prefs().HasKey(VKDataManager::DebugWindowOpenedKey)) << "the unlocked flag goes too";
    // The sample must be written after the store is cleared, or the choice would be wiped with the
    // rest. The text joins ABVersion 1 and the sample name.
    EXPECT_EQ(prefs().GetString(VKDataManager::PlayerSampleKey), "1-battle");

    RestartEngine();
    // The stored sample takes effect when the facade is built again, which is why choosing one
    // asks the app to quit.
    VKManager& vk = MakeWithLanguages();
    EXPECT_TRUE(vk.abTestingManager->IsPlayerSample("battle"));
    EXPECT_NE(panel().VersionText().find("(1-battle)"), std::string::npos);
}

TEST_F(SettingsPanelTest, ToolsChangeTheIntervalAndTheTimeScaleAndRefuseNonNumbers) {
    MakeWithLanguages();
    VKManager::instance->dataManager().SetDebugWindowOpened(true);
    debug().Show();
    // Finds a tool by the title on its label, since the window gives no named member for these
    // buttons here. It returns null if no title matches, and buttons without a "Label" child are
    // passed over.
    auto tool = [&](const char* title) -> platform::Button* {
        for (auto* b : engine().FindObjectsOfType<platform::Button>(true))
            if (auto* t = b->gameObject().transform().Find("Label"))
                if (t->gameObject().GetComponent<platform::Text>()->text == title) return b;
        return nullptr;
    };
    ASSERT_NE(tool("Change Interstitial Delay"), nullptr);
    tool("Change Interstitial Delay")->Click();
    EXPECT_EQ(debug().customInput->text(), "40") << "prefilled with the configuration's interval";
    // Zero has to be taken as a real value meaning no delay, not as a missing one.
    debug().customInput->SetText("0");
    debug().bInputOk->Click();
    EXPECT_EQ(ads().delayInterstitialOverride, 0.0f);
    // The tools share one input window, so the OK button must act for the tool opened last: this
    // entry goes to the time scale and leaves the interval alone.
    tool("Change Timescale")->Click();
    debug().customInput->SetText("fast");
    debug().bInputOk->Click();
    EXPECT_TRUE(debug().customInputWindow->activeSelf()) << "not a number: the window stays";
    // The refused text must not reach the engine either; the scale stays at its normal 1.0 until a
    // number is entered.
    EXPECT_EQ(engine().time().timeScale, 1.0);
    debug().customInput->SetText("2.5");
    debug().bInputOk->Click();
    EXPECT_EQ(engine().time().timeScale, 2.5);
    EXPECT_FALSE(debug().customInputWindow->activeSelf());
}

TEST_F(SettingsPanelTest, ALanguageChosenWhileThePanelIsOpenAppliesAtOnceAndIsKept) {
    MakeWithLanguages();
    RunFrames(1);
    panel().Show();
    ASSERT_EQ(panel().langSelectors.size(), 2u);
    EXPECT_TRUE(panel().bLang->gameObject().activeSelf());
    platform::Text& close = Label(*panel().bClose);
    EXPECT_EQ(close.DisplayText(), "Close");
    panel().bLang->Click();
    EXPECT_TRUE(panel().langsContent->activeSelf());
    // Selectors follow the order in which languages were added, so index 1 is German. The click
    // closes the list but leaves the panel open, and the label changes without being rebuilt.
    panel().langSelectors[1]->bLang->Click();
    EXPECT_EQ(close.DisplayText(), "Schließen");
    EXPECT_EQ(close.text, "Close") << "code keeps the English source";
    EXPECT_FALSE(panel().langsContent->activeSelf());
    EXPECT_TRUE(panel().IsShown());
    // Formatted texts translate by their pattern.
    close.text = "ADS IN 7";
    // "ADS IN 7" matches the key "ADS IN {0}" with 7 in the gap, and the 7 is carried into
    // "WERBUNG IN {0}".
    EXPECT_EQ(close.DisplayText(), "WERBUNG IN 7");

    RestartEngine();
    MakeWithLanguages();
    EXPECT_EQ(VKManager::instance->i18nManager->CurrentLanguage(), "DE");
}

TEST_F(SettingsPanelTest, AMissingTranslationShowsEnglishWithOneWarning) {
    MakeWithLanguages();
    // Capturing starts after the set-up, so only warnings caused by the lookups below are counted.
    ScopedLogCapture log(false);
    VKManager::instance->i18nManager->SetLanguage("DE");
    // Borrows the close button's label as a place to show any text; the panel's music switch is
    // not involved.
    platform::Text& music = Label(*panel().bClose);
    music.text = "Music";
    EXPECT_EQ(music.DisplayText(), "Music");
    // Read a second time on purpose: text is looked up at every display, and the warning must not
    // repeat with it.
    EXPECT_EQ(music.DisplayText(), "Music");
    EXPECT_EQ(log.Count(LogLevel::Warn), 1u);
    music.text = "Otto Oar";  // a name: not an interface text, shown as it is and not warned about
    EXPECT_EQ(music.DisplayText(), "Otto Oar");
    // A warning needs a text that English knows and the current language lacks. "Music" is such a
    // text, while the name is in neither table, so the count stays at 1.
    EXPECT_EQ(log.Count(LogLevel::Warn), 1u);
}

TEST_F(SettingsPanelTest, SwitchesAreSavedAtOnceAndTheConsoleOpensOnTheSixthTap) {
    MakeWithLanguages();
    // Gives the shared value a known state before the panel is shown, so that the switch starts at
    // "On".
    signals().GetSharedBool("music").Set(true);
    panel().Show();
    EXPECT_EQ(Label(*panel().bMusic).text, "On");
    panel().bMusic->Click();
    EXPECT_FALSE(signals().GetSharedBool("music").Value());
    // The fallback is 1, so reading 0 proves that the key was really written and not just missing.
    EXPECT_EQ(prefs().GetInt("music", 1), 0);
    EXPECT_EQ(Label(*panel().bMusic).text, "Off");
    // Five taps without any time passing are one too few; the next one opens the console.
    for (int i = 0; i < 5; ++i) panel().bConsole->Click();
    EXPECT_FALSE(VKManager::instance->debugConsoleManager->IsOpen());
    panel().bConsole->Click();
    EXPECT_TRUE(VKManager::instance->debugConsoleManager->IsOpen());
}

// The browser hands the run's recording out from the panel; elsewhere the panel has no such row.
TEST_F(SettingsPanelTest, TheRecordingDownloadIsOfferedOnlyWhereTheAppHandsItOut) {
    // The size must match the reference layout because the rectangles below are compared with
    // ScreenLayout's own coordinates. It is set again after the restart.
    engine().input().screenSize = platform::ScreenLayout::Reference;
    MakeWithLanguages();
    EXPECT_FALSE(panel().bDownloadRecording);

    RestartEngine();
    engine().input().screenSize = platform::ScreenLayout::Reference;
    int downloads = 0;
    // Registered before the facade is made, so the panel finds a handler and offers the row. The
    // lambda counts in a local variable, which outlives its use here.
    app().SetRecordingDownload([&downloads] { ++downloads; });
    MakeWithLanguages();
    panel().Show();
    // Lets a frame pass after showing the panel before the button and rectangles are examined.
    RunFrames(1);
    ASSERT_TRUE(panel().bDownloadRecording);
    panel().bDownloadRecording->Click();
    EXPECT_EQ(downloads, 1);
    EXPECT_EQ(Label(*panel().bDownloadRecording).text, "Download recording");

    // The taller plate still clears the banner's strip and the top, and no row overlaps another.
    auto rect = [](platform::Button& b) {
        return b.gameObject().GetComponent<platform::RectTransform>()->ScreenRect();
    };
    const platform::UiRect plate = panel()
                                       .content->transform()
                                       .Find("Panel")
                                       ->gameObject()
                                       .GetComponent<platform::RectTransform>()
                                       ->ScreenRect();
    // Screen y grows downwards, so 0 is the top edge and the plate's lower end must stay above the
    // banner strip.
    EXPECT_GE(plate.min.y, 0.0f);
    EXPECT_LE(plate.max().y, platform::ScreenLayout::BannerStripTop);
    const platform::UiRect save = rect(*panel().bDownloadRecording);
    EXPECT_GE(save.size.y, 64.0f);
    for (platform::Button* other : {panel().bLang.Get(), panel().bVersion.Get(), panel().bClose.Get()}) {
        const platform::UiRect r = rect(*other);
        // Two rows are apart when one ends at or before the start of the other. Touching is
        // allowed: rows from 100 to 164 and from 164 to 228 pass, since 164 <= 164.
        EXPECT_TRUE(r.max().y <= save.min.y || r.min.y >= save.max().y) << other->gameObject().name;
        EXPECT_GE(r.min.y, plate.min.y);
        EXPECT_LE(r.max().y, plate.max().y);
    }
}

TEST_F(SettingsPanelTest, AccessibilityChoicesApplyAtOnceAreSavedAndComeBackAtTheNextStart) {
    MakeWithLanguages();
    panel().Show();
    AccessibilitySection& page = *panel().accessibility;
    EXPECT_FALSE(page.IsOpen());
    page.bOpen->Click();
    ASSERT_TRUE(page.IsOpen());
    // This is the engine's own state, not a copy, so the checks after the clicks see the choices
    // already applied. It belongs to this engine, and the restart below needs a new lookup.
    const platform::Accessibility& choices = engine().accessibility();
    page.bTextSizes[2]->Click();
    page.bReducedMotion->Click();
    page.bLeftHanded->Click();
    EXPECT_EQ(choices.textSize(), 150);
    EXPECT_TRUE(choices.reducedMotion());
    EXPECT_TRUE(choices.leftHanded());
    // The choices are written at the click, without waiting for the panel to close.
    EXPECT_EQ(prefs().GetInt(platform::Accessibility::TextSizeKey), 150);
    EXPECT_EQ(prefs().GetInt(platform::Accessibility::ReducedMotionKey), 1);
    EXPECT_EQ(Label(*page.bReducedMotion).text, "On");
    // The chosen size reads by brightness: the light key among dark ones.
    EXPECT_GT(Label(*page.bTextSizes[0]).color.r, 0.9f);
    // Size 2 was chosen, so its key is light and its text dark; size 0 keeps bright text on a dark
    // key.
    EXPECT_LT(Label(*page.bTextSizes[2]).color.r, 0.2f);
    page.bLeftHanded->Click();
    EXPECT_FALSE(choices.leftHanded());
    // Switching back must store a 0; the fallback of 1 would show up if the key were absent.
    EXPECT_EQ(prefs().GetInt(platform::Accessibility::LeftHandedKey, 1), 0);
    // Back leaves only the page, while hiding the whole panel further down also resets it to the
    // first page.
    page.bBack->Click();
    EXPECT_FALSE(page.IsOpen());
    EXPECT_TRUE(panel().IsShown());
    page.bOpen->Click();
    panel().Hide();
    panel().Show();
    EXPECT_FALSE(page.IsOpen()) << "the panel opens on its first page";

    engine().DestroyAllObjects();
    RestartEngine();
    // A new engine starts at 100. The saved 150 arrives only when the facade is made, so the order
    // of these checks shows who loads it.
    EXPECT_EQ(engine().accessibility().textSize(), 100);
    MakeWithLanguages();
    EXPECT_EQ(engine().accessibility().textSize(), 150);
    EXPECT_TRUE(engine().accessibility().reducedMotion());
    EXPECT_FALSE(engine().accessibility().leftHanded());
}

}  // namespace
}  // namespace driftwood::publisher::testing
