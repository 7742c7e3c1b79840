// Stack profiles from content, and the designer rules content/stacks.json must keep.
#include "stacks/stack_settings.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/content/content.hpp"
#include "platform/log/capturing_log_sink.hpp"
#include "stacks/height_curve.hpp"
#include "stacks/stack_test_support.hpp"

namespace driftwood::stacks {
namespace {

// Checks how stack profiles are read and how height curves are evaluated, first with small inline
// content and then with the shipped stacks.json. ReadStacksFile loads that file from the source
// tree, so the design rules are tested on the real data, not on a copy.
std::string ReadStacksFile() {
    std::ifstream in(std::filesystem::path(DRIFTWOOD_SOURCE_DIR) / "content" / "stacks.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Values are layered: the profile wins over the default block, which wins over the built-in
// values. Here itemLimit goes from 7 to 3, space comes from the default block and moveDuration
// stays built in.
TEST(StackSettingsTest, ProfileOverlaysTheDefaultBlockOverBuiltInValues) {
    platform::Content content;
    ASSERT_TRUE(content.LoadText("stacks", R"({
        "default": { "itemLimit": 7, "space": [1, 2, 3] },
        "profiles": { "queue": { "itemLimit": 3, "direction": "Z", "heightCurve": [[0, 0], [1, 0]] } }
    })"));
    const StackSettings queue = StackSettings::Read(&content, "queue");
    EXPECT_EQ(queue.itemLimit, 3);
    EXPECT_EQ(queue.direction, QueueDirection::Z);
    EXPECT_EQ(queue.space, glm::vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(queue.movementYCurve.Evaluate(0.5f), 0.0f);
    EXPECT_FLOAT_EQ(queue.moveDuration, StackSettings{}.moveDuration);

    platform::ScopedLogCapture log(false);
    // An unknown profile is logged as an error but still yields the default block, hence the limit
    // of 7.
    const StackSettings missing = StackSettings::Read(&content, "nothing");
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "profiles.nothing"));
    EXPECT_EQ(missing.itemLimit, 7);
}

TEST(StackSettingsTest, WithoutContentTheBuiltInValuesHold) {
    const StackSettings s = StackSettings::Read(nullptr, "playerBag");
    EXPECT_EQ(s.itemLimit, StackSettings{}.itemLimit);
    EXPECT_TRUE(s.shouldScaleTheAddedItem);
    EXPECT_FLOAT_EQ(s.itemScaleMultiply, 1.5f);
    EXPECT_FLOAT_EQ(s.itemScaleDuration, 0.1f);
}

TEST(StackSettingsTest, ShippedProfilesLoadCleanAndKeepTheDesignRules) {
    platform::Content content;
    ASSERT_TRUE(content.LoadText("stacks", ReadStacksFile()));
    const platform::Json* profiles = content.Section("stacks", "profiles");
    ASSERT_NE(profiles, nullptr);
    // Capturing starts before the profiles are read, so a warning or error from one of these reads
    // fails the count after the loop.
    platform::ScopedLogCapture log(false);
    for (const auto& [name, ignored] : profiles->items()) {
        SCOPED_TRACE(name);
        const StackSettings s = StackSettings::Read(&content, name);
        EXPECT_GT(s.itemLimit, 0);
        EXPECT_GE(s.moveDuration, 0.0f);
        // Below 1 the ground grid would not have a full cell in that direction.
        EXPECT_GE(s.groundSize.x, 1.0f);
        EXPECT_GE(s.groundSize.y, 1.0f);
    }
    EXPECT_EQ(log.Count(platform::LogLevel::Warn) + log.Count(platform::LogLevel::Error), 0u);
    // Coins paid by a client must land before the handover counts them.
    EXPECT_LE(StackSettings::Read(&content, "storePayment").moveDuration, 0.4f);
}

TEST(HeightCurveTest, PassesThroughItsKeysAndHoldsOutsideThem) {
    // The constructor has to sort the keys by time. Before the first key and after the last one,
    // the curve holds the end value: 0 at -1 and 0.25 at 2.
    const HeightCurve curve({{0.5f, 1.0f}, {0.0f, 0.0f}, {1.0f, 0.25f}});  // unsorted on purpose
    EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 0.25f);
    EXPECT_FLOAT_EQ(curve.Evaluate(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 0.25f);
    EXPECT_GT(curve.Evaluate(0.25f), 0.0f);
    EXPECT_LT(curve.Evaluate(0.25f), 1.0f);
    // A curve without keys is flat at 0, which the stack fixture uses for flights without lift.
    EXPECT_FLOAT_EQ(HeightCurve().Evaluate(0.3f), 0.0f);
    // The arc is symmetric and tops out half way.
    const HeightCurve arc = HeightCurve::Arc(2.0f);
    EXPECT_NEAR(arc.Evaluate(0.3f), arc.Evaluate(0.7f), 1e-6f);
    EXPECT_LT(arc.Evaluate(0.45f), 2.0f);
}

}  // namespace
}  // namespace driftwood::stacks
