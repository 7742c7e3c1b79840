// The tutorial's designer values: the shipped file reads cleanly, and a slip names its field.
#include "onboarding/onboarding_settings.hpp"

#include <gtest/gtest.h>

#include "platform/content/content.hpp"
#include "platform/log/capturing_log_sink.hpp"
#include "platform/signals/signal_registry.hpp"

namespace driftwood::onboarding {
namespace {

// Two tests pass designer values through OnboardingSettings::Read and judge the outcome by the
// error list kept in the Content object. Read hands back usable settings even when fields are bad,
// so the errors have to be checked after it. The first test loads the default content directory;
// the second feeds in a small text with deliberate slips.
TEST(OnboardingSettingsTest, TheShippedValuesReadWithoutErrors) {
    platform::SignalRegistry registry;
    platform::Content content(&registry);
    ASSERT_TRUE(content.LoadDirectory(platform::Content::DefaultDirectory()));
    const OnboardingSettings s = OnboardingSettings::Read(&content);
    EXPECT_TRUE(content.Errors().empty()) << ::testing::PrintToString(content.Errors());
    EXPECT_GT(s.dragHintFadeDuration, 0.0f);
}

TEST(OnboardingSettingsTest, AMissingOrNegativeWaitIsNamedAndTheBuiltInValueKept) {
    platform::ScopedLogCapture quiet(false);
    platform::Content content;
    ASSERT_TRUE(content.LoadText("onboarding", R"({
        "waits": { "hrDelay": -1, "battleTriggerDelay": "two", "secondStoreDelay": 0.5,
                   "woodFactoryDelay": 3, "weaponGeneratorDelay": 1, "metalFactoryDelay": 2 },
        "dragToMove": {}
    })"));
    const OnboardingSettings s = OnboardingSettings::Read(&content);
    // A rejected field falls back to the member initialiser, so the expectation compares with a
    // default-constructed object and survives a change of the built-in numbers.
    EXPECT_EQ(s.hrDelay, OnboardingSettings{}.hrDelay);
    EXPECT_EQ(s.battleTriggerDelay, OnboardingSettings{}.battleTriggerDelay);
    EXPECT_EQ(s.secondStoreDelay, 0.5f);
    EXPECT_EQ(s.woodFactoryDelay, 3.0f);
    // Three slips give three errors: a negative number, a string where a number belongs, and a
    // field absent from dragToMove. The four valid waits must add none.
    ASSERT_EQ(content.Errors().size(), 3u) << ::testing::PrintToString(content.Errors());
    for (const char* field : {"waits.hrDelay", "waits.battleTriggerDelay", "dragToMove.fadeDuration"})
        EXPECT_NE(::testing::PrintToString(content.Errors()).find(field), std::string::npos) << field;
}

}  // namespace
}  // namespace driftwood::onboarding
