// ClaimMoneyPanel: starts hidden, shows a grouped amount, and answers claim and close.
#include "economy/claim_money_panel.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "economy_test_support.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/text.hpp"

namespace driftwood::economy {
namespace {

// Groups are counted from the right, so 12500 splits into 12 and 500. The cases sit on both sides
// of the first comma (999 and 1000), and the minus sign takes no part in the grouping: -4500 gives
// -4,500.
TEST(ClaimMoneyPanelFormat, GroupsDigitsInThrees) {
    struct Case {
        int amount;
        const char* text;
    };
    for (const Case& c : {Case{0, "0"}, Case{999, "999"}, Case{1000, "1,000"}, Case{12500, "12,500"},
                          Case{1234567, "1,234,567"}, Case{-4500, "-4,500"}}) {
        EXPECT_EQ(ClaimMoneyPanel::FormatAmount(c.amount), c.text) << c.amount;
    }
}

class ClaimMoneyPanelTest : public testing::EconomyFixture {};

// One panel serves all three rounds, so each round also proves that the previous one left it
// hidden and ready to be shown again.
TEST_F(ClaimMoneyPanelTest, ShowsFadesInAndAnswersEachButtonOnce) {
    platform::GameObject* root = engine().Instantiate("UI/ClaimMoneyPanel");
    ASSERT_NE(root, nullptr);
    auto& panel = *root->GetComponent<ClaimMoneyPanel>();
    RunFrames(1);
    EXPECT_FALSE(panel.Visible());
    EXPECT_FALSE(panel.claimButton->Click());  // hidden panels take no taps

    struct Case {
        const char* name;
        platform::Button* button;
        bool claimed;
    };
    const Case cases[] = {{"claim", panel.claimButton.Get(), true},
                          {"close", panel.closeButton.Get(), false},
                          {"tap outside", panel.backgroundCloseButton.Get(), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The optional keeps "no answer yet" apart from "answered false": an empty one compares
        // unequal to false, so a silent close button fails the test.
        std::optional<bool> answer;
        int answers = 0;
        panel.Show(12500, [&](bool claimed) {
            answer = claimed;
            ++answers;
        });
        EXPECT_EQ(panel.amountText->text, "12,500");
        // The extra 0.05 s lets the last frame of the fade finish before alpha is read.
        RunFor(ClaimMoneyPanel::kFadeSeconds + 0.05);
        EXPECT_FLOAT_EQ(panel.canvasGroup->alpha, 1.0f);
        ASSERT_TRUE(c.button->Click());
        EXPECT_EQ(answer, c.claimed);
        EXPECT_TRUE(panel.Visible());  // still fading out
        // This second click lands during the fade-out. Its result is ignored; the count of one
        // answer below is what shows it had no effect.
        c.button->Click();
        RunFor(ClaimMoneyPanel::kFadeSeconds + 0.05);
        EXPECT_FALSE(panel.Visible());
        EXPECT_EQ(answers, 1);
    }
}

}  // namespace
}  // namespace driftwood::economy
