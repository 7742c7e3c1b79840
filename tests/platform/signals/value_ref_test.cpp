// IntRef / FloatRef and designer lists.
#include <gtest/gtest.h>

#include <vector>

#include "platform/signals/designer_list.hpp"
#include "platform/signals/refs.hpp"
#include "platform/signals/shared_values.hpp"

namespace driftwood::platform {
namespace {

// A ref holds either a constant of its own or a pointer to a shared value, and reads, writes and
// subscriptions go to whichever it has. The designer lists are plain indexed values, with TryGet
// as the checked way in. The tests compare both sides of each.
TEST(ValueRefTest, ConstantOrCurrentValueOfTheSharedOne) {
    SharedInt level("playerLevel", 1);
    IntRef constant = IntRef::Constant(5);
    IntRef shared = IntRef::Of(level);
    EXPECT_EQ(IntRef().Value(), 0);
    EXPECT_EQ(constant.Value(), 5);
    EXPECT_TRUE(constant.IsConstant());
    EXPECT_EQ(constant.Shared(), nullptr);

    // Set after the ref was made, so the ref has to read the shared value at each call and not a
    // copy taken at the start.
    level.Set(4);
    EXPECT_EQ(shared.Value(), 4);
    EXPECT_EQ(shared.Shared(), &level);

    std::vector<int> seen;
    Subscription viaRef = shared.OnChanged([&](int v) { seen.push_back(v); });
    // A constant has no one to notify, so the handle comes back unconnected, and Set(9) below
    // stays silent. The minus sign would make a stray call visible as -9.
    Subscription none = constant.OnChanged([&](int v) { seen.push_back(-v); });
    EXPECT_FALSE(none.Connected());
    shared.Set(6);  // writes through
    constant.Set(9);
    EXPECT_EQ(level.Value(), 6);
    EXPECT_EQ(constant.Value(), 9);
    EXPECT_EQ(seen, (std::vector<int>{6}));

    FloatRef f = FloatRef::Constant(0.5f);
    EXPECT_FLOAT_EQ(f.Value(), 0.5f);
}

TEST(DesignerListTest, IndexedFromZeroWithACheckedTryGet) {
    IntList prices("prices", {10, 20, 30});
    EXPECT_EQ(prices.Count(), 3u);
    EXPECT_EQ(prices[0], 10);
    EXPECT_EQ(prices.At(2), 30);
    ASSERT_NE(prices.TryGet(1), nullptr);
    EXPECT_EQ(*prices.TryGet(1), 20);
    EXPECT_EQ(prices.TryGet(3), nullptr);
    // Negative indexes must be refused as such and not wrap round to a huge unsigned one.
    EXPECT_EQ(prices.TryGet(-1), nullptr);

    Vector2List offsets;
    EXPECT_EQ(offsets.TryGet(0), nullptr);
    // Fills a list that was made empty; until then even index 0 gives null.
    offsets.Load({glm::vec2(1.0f, 2.0f)});
    EXPECT_EQ(offsets.Values().size(), 1u);
    EXPECT_EQ(offsets[0], glm::vec2(1.0f, 2.0f));
}

}  // namespace
}  // namespace driftwood::platform
