// The economy's designer data in content/economy.json: it loads cleanly, keeps the tutorial's
// goods in reach at every client level, and a slip in it is named by its field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "economy/factory_settings.hpp"
#include "economy/store_settings.hpp"
#include "platform/content/content.hpp"
#include "platform/log/capturing_log_sink.hpp"
#include "platform/signals/signal_registry.hpp"
#include "stacks/stack_settings.hpp"

namespace driftwood::economy {
namespace {

// Reads the real content files from the source tree and runs them through the same readers the
// game code offers, then checks rules that the readers' own error list does not cover. The fixture
// loads the good data afresh for each test and stops if any error was recorded. The slip test goes
// the other way: it feeds small broken texts to a fresh Content and looks for the field's name
// among the recorded errors. A file that cannot be opened gives an empty text.
std::string ContentText(const char* file) {
    std::ifstream in(std::filesystem::path(DRIFTWOOD_SOURCE_DIR) / "content" / (std::string(file) + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class EconomyContentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(content.LoadText("economy", ContentText("economy")))
            << ::testing::PrintToString(content.Errors());
        // The stacks are needed as well, because the first order is compared with the player's bag
        // limit.
        ASSERT_TRUE(content.LoadText("stacks", ContentText("stacks")))
            << ::testing::PrintToString(content.Errors());
        store = StoreSettings::Read(&content);
        // The returned settings are dropped on purpose: reading records any slip in content, and
        // the check below looks only at that list.
        for (const char* key : {"FishFactory", "WoodFactory", "MetalFactory"})
            FactorySettings::Read(&content, key);
        ASSERT_TRUE(content.Errors().empty()) << ::testing::PrintToString(content.Errors());
    }

    // Declared before content, which keeps its address; members are destroyed in reverse order, so
    // the registry outlives it.
    platform::SignalRegistry signals;
    platform::Content content{&signals};
    StoreSettings store;
};

TEST_F(EconomyContentTest, EachClientLevelOrdersOnlyGoodsWhoseFactoryIsBuiltByThen) {
    // The tutorial builds the wood factory after level 1 and the metal factory after level 3.
    const auto firstLevel = [](const std::string& good) {
        // The first client level at which a good may be ordered. Anything other than Fish or Wood
        // counts as Metal, so a new good needs its own case here.
        return good == "Fish" ? 0 : good == "Wood" ? 2 : 4;
    };
    ASSERT_EQ(store.orderLevels.size(), 6u);  // the tutorial raises the level from 0 to 5
    for (std::size_t level = 0; level < store.orderLevels.size(); ++level)
        for (const ProductLimitData& line : store.orderLevels[level].data)
            EXPECT_GE(static_cast<int>(level), firstLevel(line.type))
                << "level " << level << " orders " << line.type;
}

TEST_F(EconomyContentTest, TheFirstClientWantsFishAndPricesRiseStepByStep) {
    const ProductLevelData& first = store.orderLevels.front();
    // Stops the test before front() is called on an empty list, which would be undefined.
    ASSERT_FALSE(first.data.empty());
    EXPECT_EQ(first.data.front().type, "Fish");
    EXPECT_GT(first.data.front().minAmount, 0);
    EXPECT_LE(first.LargestOrder(),
              stacks::StackSettings::Read(&content, "playerBag").itemLimit);  // one trip
    for (std::size_t level = 1; level < store.orderLevels.size(); ++level) {
        // Strictly greater, so two levels with the same payment fail. Minimum and maximum are
        // compared separately, each with the level before, which is why the loop starts at 1.
        EXPECT_GT(store.orderLevels[level].minPaymentAmount, store.orderLevels[level - 1].minPaymentAmount)
            << level;
        EXPECT_GT(store.orderLevels[level].maxPaymentAmount, store.orderLevels[level - 1].maxPaymentAmount)
            << level;
    }
}

// Uses no fixture, since every case needs its own broken text instead of the real files.
TEST(EconomyContentSlips, AreNamedByTheirField) {
    struct Case {
        const char* name;
        const char* orderLevels;
        const char* expected;  // part of the recorded message
    };
    const Case cases[] = {
        {"a good no factory makes",
         R"([{"minPaymentAmount":1,"maxPaymentAmount":2,"data":[{"type":"Gold","minAmount":1,"maxAmount":1}]}])",
         "store.orderLevels[0].data[0].type"},
        {"a good twice in one level",
         R"([{"minPaymentAmount":1,"maxPaymentAmount":2,"data":[{"type":"Fish","minAmount":1,"maxAmount":1},{"type":"Fish","minAmount":1,"maxAmount":2}]}])",
         "store.orderLevels[0].data[1].type: appears twice"},
        {"an order too big for the basket",
         R"([{"minPaymentAmount":1,"maxPaymentAmount":2,"data":[{"type":"Fish","minAmount":1,"maxAmount":30}]}])",
         "does not fit in client.basketLimit"},
        {"a range upside down", R"([{"minPaymentAmount":5,"maxPaymentAmount":2,"data":[]}])",
         "store.orderLevels[0]: payment range"},
        {"a line without its range",
         R"([{"minPaymentAmount":1,"maxPaymentAmount":2,"data":[{"type":"Fish"}]}])",
         "store.orderLevels[0].data[0].minAmount: missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ScopedLogCapture log(false);
        // A fresh Content for each case, so an error left by one slip cannot satisfy the next.
        platform::Content content;
        // The case's text is spliced into an otherwise small document. Loading must succeed
        // because the JSON itself is well formed; the slips come to light only in Read. The basket
        // limit of 20 is what makes the order of 30 too big.
        ASSERT_TRUE(content.LoadText("economy", std::string(R"({"store":{"orderLevels":)") + c.orderLevels +
                                                    R"(},"client":{"basketLimit":20}})"));
        StoreSettings::Read(&content);
        // One matching message is enough, and it is matched by a fragment, so other errors and the
        // wording around the field name do not matter.
        bool found = false;
        for (const std::string& error : content.Errors())
            found = found || error.find(c.expected) != std::string::npos;
        EXPECT_TRUE(found) << ::testing::PrintToString(content.Errors());
    }
}

}  // namespace
}  // namespace driftwood::economy
