// The login screen: terms on a first run, the name entry, the way to the lobby, and names a
// player may type (empty, too long, not ASCII).
#include <gtest/gtest.h>

#include "frontend/lobby_page.hpp"
#include "frontend/login_manager.hpp"
#include "frontend/matchmaking_page.hpp"
#include "frontend/name_input_panel.hpp"
#include "frontend_fixture.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/input_field.hpp"

namespace driftwood::testing {
namespace {

namespace names = frontend::names;

// Each helper looks objects up afresh, since scenes and panels come and go between steps. A failed
// ASSERT in Type or SubmitAndReachLobby ends only that helper; the test body runs on.
class LoginTest : public FrontendFixture {
  protected:
    platform::InputField* Field() {
        platform::GameObject* o = Object(names::NameInputField);
        return o ? o->GetComponent<platform::InputField>() : nullptr;
    }
    // Focuses the field and types, a frame per chunk, as the keyboard delivers it.
    void Type(const std::string& text, bool clearFirst = true) {
        platform::InputField* field = Field();
        ASSERT_NE(field, nullptr);
        field->Focus();
        // The field opens holding the drawn name, so it is emptied step by step first; otherwise
        // "Marina" would be added to that name.
        if (clearFirst)
            while (!field->text().empty()) field->ProcessTyping({}, true, false);
        // The text has to be in place before the frame that reads it. The whole string arrives in
        // that one frame.
        engine().input().typedText = text;
        RunFrames(1);
    }
    void SubmitAndReachLobby() {
        ASSERT_TRUE(Tap(names::SubmitNameButton));
        // The lobby need not be active right after the tap, so this polls for it. The extra frame
        // afterwards lets the lobby's Start hooks fill its texts.
        ASSERT_TRUE(RunUntil([&] { return engine().scenes().ActiveScene() == names::LobbyScene; }, 1.0));
        RunFrames(1);
    }
};

TEST_F(LoginTest, AFirstRunShowsTheTermsThenTheNameThenTheLobby) {
    Open(names::LoginScene);
    ASSERT_NE(Object(names::TermsScreen), nullptr);
    EXPECT_EQ(Object(names::NameInputPanelObject), nullptr);

    ASSERT_TRUE(Tap(names::ShowTermsButton));
    ASSERT_EQ(launched().size(), 1u);
    // Compared with the loaded content, not a literal, so editing the link in the content file
    // does not break the test.
    EXPECT_EQ(launched()[0].back(), content().RequireString("frontend", "links.termsOfService"));

    ASSERT_TRUE(Tap(names::AcceptTermsButton));
    EXPECT_EQ(Object(names::TermsScreen), nullptr);
    ASSERT_NE(Field(), nullptr);
    EXPECT_EQ(Field()->text(), assets().userModel->Value().name);  // the drawn name, to keep or change

    Type("Marina");
    SubmitAndReachLobby();
    EXPECT_EQ(Saved("user")["name"], "Marina");
    auto* lobby = Find<frontend::LobbyPage>();
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->userNameText->text, "Marina");
    EXPECT_EQ(lobby->cupCountText->text, "0");
    EXPECT_EQ(lobby->levelText->text, "1");
    // No match played yet: the lobby starts looking for one by itself.
    auto* matchmaking = Find<frontend::MatchmakingPage>();
    ASSERT_NE(matchmaking, nullptr);
    EXPECT_TRUE(matchmaking->IsSearching());
}

TEST_F(LoginTest, APlayerWhoHasPlayedGoesStraightToTheLobby) {
    // Saved before the scene opens, so the login finds it. The 3 matches keep matchmaking idle,
    // and the 12 cups must reach the lobby header.
    SaveProfile("Marina", 2, 0, 12, 3);
    Open(names::LoginScene);
    EXPECT_EQ(Object(names::TermsScreen), nullptr);
    ASSERT_TRUE(RunUntil([&] { return engine().scenes().ActiveScene() == names::LobbyScene; }, 1.0));
    RunFrames(1);
    EXPECT_FALSE(Find<frontend::MatchmakingPage>()->IsSearching());
    EXPECT_EQ(Find<frontend::LobbyPage>()->cupCountText->text, "12");
}

TEST_F(LoginTest, NamesAreKeptAsTypedWithinTheFieldsLimit) {
    struct Case {
        const char* what;
        std::string typed;
        std::string saved;
        std::string shown;  // in the lobby header
    };
    // The field stops at 16 characters, not bytes: the 53 typed letters and spaces are cut after
    // "p", while "Zoë Łukasz Ñandú" is exactly 16 characters but 20 bytes in UTF-8 and stays
    // whole. An empty entry is accepted and replaces the drawn name.
    const Case cases[] = {
        {"empty", "", "", ""},
        {"very long", "Abcdefghijklmnopqrstuvwxyz Abcdefghijklmnopqrstuvwxyz", "Abcdefghijklmnop",
         "Abcdefghijklmnop"},
        {"letters of other scripts", "Zoë Łukasz Ñandú", "Zoë Łukasz Ñandú", "Zoë Łukasz Ñandú"},
        {"cyrillic", "Мария", "Мария", "Мария"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has to begin as a first run with the terms on screen, without the profile or
        // objects of the case before.
        prefs().DeleteAll();
        engine().DestroyAllObjects();
        Open(names::LoginScene);
        ASSERT_TRUE(Tap(names::AcceptTermsButton));
        Type(c.typed);
        SubmitAndReachLobby();
        EXPECT_EQ(Saved("user")["name"], c.saved);
        EXPECT_EQ(Find<frontend::LobbyPage>()->userNameText->text, c.shown);

        // The next run reads back exactly what was saved.
        Restart();
        // Goes straight to the lobby, so no login step can supply the name.
        Open(names::LobbyScene);
        EXPECT_EQ(assets().userModel->Value().name, c.saved);
    }
}

TEST_F(LoginTest, ALongNameSetInTheProfileIsCutOnlyOnScreen) {
    const std::string longName(40, 'W');
    // Writing to the store bypasses the input field and its limit of 16.
    SaveProfile(longName, 1, 0, 0, 1);
    Open(names::LobbyScene);
    const std::string& shown = Find<frontend::LobbyPage>()->userNameText->text;
    // 40 letters become 15 and an ellipsis, 16 characters in all.
    EXPECT_EQ(shown, std::string(15, 'W') + "\u2026");
    EXPECT_EQ(Saved("user")["name"], longName);
}

}  // namespace
}  // namespace driftwood::testing
